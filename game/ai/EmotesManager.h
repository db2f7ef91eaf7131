#pragma once
// Incomplete for now: an empty manager until emotes land.
// Hands out the level's emote points and mood icons to guards and bystanders.
#include "gameplay/GameplayManager.h"

class EmotesManager : public GameplayManager {};
