/*
 * Registers the manager, which adds nothing to its base class.
 */
#include "marketing/GameplayAdsManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(GameplayAdsManager);
