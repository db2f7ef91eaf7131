/*
 * Registers the booster point as a component; its behaviour is all inherited.
 */
#include "gameplay/BoosterSpawnPoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(BoosterSpawnPoint);
