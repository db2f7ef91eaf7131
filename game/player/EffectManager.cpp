#include "player/EffectManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(EffectManager);
