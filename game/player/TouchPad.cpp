/*
 * Registers the touch pad component; its behaviour is defined inline in the header.
 */
#include "player/TouchPad.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(TouchPad);
