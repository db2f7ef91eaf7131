#pragma once
// Incomplete for now: an empty manager until the money effect lands.
// Plays the money effect when a wished item is taken; the effect comes with the wish list's money.
#include "gameplay/GameplayManager.h"

class MoneyManager : public GameplayManager {};
