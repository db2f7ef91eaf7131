#include "ai/Enemy.h"

#include "ai/AIStateMachine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(Enemy);

void Enemy::OnInitialize() {
    m_StateMachine = GetObject()->GetComponentInChildren<AIStateMachine>(true);
}

bool Enemy::IsPursuing() const {
    return m_StateMachine && m_StateMachine->IsInPursuitState();
}
