#include "gameplay/NPCSpawnPoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(NPCSpawnPoint);
