/*
 * Only registers the component; the class adds nothing to its base.
 */
#include "world/TeleportPoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(TeleportPoint);
