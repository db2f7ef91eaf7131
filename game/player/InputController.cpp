#include "player/InputController.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(InputController);

void InputController::Initialize(IScene* /*scene*/) {
    m_IsReady = true;
}
