/*
 * Registers the control as a component; its behaviour is all inherited.
 */
#include "gui/HUDAttackControl.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(HUDAttackControl);
