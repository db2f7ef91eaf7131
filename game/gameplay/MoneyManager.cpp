#include "gameplay/MoneyManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(MoneyManager);
