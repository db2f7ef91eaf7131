#include "ai/Enemy.h"

#include "ai/AIConfig.h"
#include "ai/AIStateMachine.h"
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AgentSpawnPoint.h"

REGISTER_COMPONENT(Enemy);

void Enemy::OnInitialize() {
    m_AIConfig = GetObject()->GetComponent<AIConfig>();
    m_StateMachine = GetObject()->GetComponent<AIStateMachine>();
}

bool Enemy::IsPursuit() const {
    return m_StateMachine && m_StateMachine->IsInPursuitState();
}

bool Enemy::IsMoving() const {
    return NavAgent() && NavAgent()->Speed() > 0.0f;
}

float Enemy::MaxHealth() const {
    return m_AIConfig ? m_AIConfig->MaxHealth : 100.0f;
}

void Enemy::OnSpawn(AgentSpawnPoint* spawnPoint) {
    if (spawnPoint) PlaceOnNavMesh(*spawnPoint);
}

void Enemy::OnRespawn(SpawnPoint* spawnPoint) {
    if (spawnPoint && NavAgent()) NavAgent()->Warp(spawnPoint->Position());
    Agent::OnRespawn(spawnPoint);
}

void Enemy::OnUpdate() {
    Agent::OnUpdate();
    if (m_AlertDuration > 0.0f) m_AlertDuration = std::max(m_AlertDuration - engine::Time::DeltaTime(), 0.0f);
}
