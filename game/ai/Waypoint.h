#pragma once
// Incomplete for now: a marker only until patrols land.
// A point of a guard's patrol route.
#include "core/BaseBehaviour.h"

class Waypoint : public BaseBehaviour {};
