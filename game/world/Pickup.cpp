#include "world/Pickup.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(Pickup);
