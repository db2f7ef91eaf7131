/*
 * Registers the empty view as a component; its behaviour is all View's.
 */
#include "gui/DummyView.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(DummyView);
