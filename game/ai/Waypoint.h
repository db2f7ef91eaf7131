#pragma once
// A point of a guard's patrol route.
#include "core/BaseBehaviour.h"

class Waypoint : public BaseBehaviour {};
