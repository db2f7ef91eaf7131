/*
 * Registers the bare waypoint component, which adds no behaviour of its own.
 */
#include "ai/Waypoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(Waypoint);
