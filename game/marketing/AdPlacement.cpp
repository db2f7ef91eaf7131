/*
 * Registers the component; its behaviour is all inline in the class.
 */
#include "marketing/AdPlacement.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AdPlacement);
