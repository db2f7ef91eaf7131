#include "ai/EmotesManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(EmotesManager);
