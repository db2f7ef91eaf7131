/*
 * Registers the marker component, which adds no behaviour of its own.
 */
#include "ai/ForcePoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(ForcePoint);
