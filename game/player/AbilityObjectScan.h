#pragma once
// The scan's wave: a sphere around the player that the scan grows with its radius.
#include "player/AbilityObject.h"

class AbilityObjectScan : public AbilityObject {};
