#include "ai/AIStateMachine.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AIStateMachine);
