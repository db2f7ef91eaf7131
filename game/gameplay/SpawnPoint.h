#pragma once
// A marked place of the level where something appears: the player, a guard, a bystander or an item.
#include "core/BaseBehaviour.h"

class SpawnPoint : public BaseBehaviour {};
