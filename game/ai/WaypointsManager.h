#pragma once
// Incomplete for now: an empty manager until patrols land.
// Knows the level's patrol waypoints and which guard holds which.
#include "gameplay/GameplayManager.h"

class WaypointsManager : public GameplayManager {};
