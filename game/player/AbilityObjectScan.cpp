/*
 * Registers the scan's wave component with the engine's scene registry.
 */
#include "player/AbilityObjectScan.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AbilityObjectScan);
