#pragma once
// Keeps the pools of visual effects (pickups, boosts) that the level reuses.
#include "gameplay/GameplayManager.h"

class EffectManager : public GameplayManager {};
