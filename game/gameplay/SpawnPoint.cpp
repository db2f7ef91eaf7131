/*
 * Registers the base spawn point, which adds no fields of its own.
 */
#include "gameplay/SpawnPoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(SpawnPoint);
