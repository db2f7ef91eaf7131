#pragma once
// Incomplete for now: an empty manager until in-game offers land.
// Offers rewarded advertisements inside a game (a revival, a machine's goods).
#include "gameplay/GameplayManager.h"

class GameplayAdsManager : public GameplayManager {};
