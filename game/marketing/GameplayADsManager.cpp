#include "marketing/GameplayADsManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(GameplayADsManager);
