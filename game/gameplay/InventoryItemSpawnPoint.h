#pragma once
// Where a tool, a key, a coin or a gadget may lie.
#include "gameplay/BaseItemSpawnPoint.h"

class InventoryItemSpawnPoint : public BaseItemSpawnPoint {};
