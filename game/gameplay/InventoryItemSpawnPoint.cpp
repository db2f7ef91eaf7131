/*
 * Registers the component; its behaviour comes entirely from BaseItemSpawnPoint.
 */
#include "gameplay/InventoryItemSpawnPoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(InventoryItemSpawnPoint);
