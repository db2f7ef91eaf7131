#include "ai/WaypointsManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(WaypointsManager);
