#pragma once
// A marked place of the level that guards head for: a stop of a patrol route or an emote point. Its position and
// forward direction are all it holds; the director collects every one under it.
#include "core/BaseBehaviour.h"

class Waypoint : public BaseBehaviour {};
