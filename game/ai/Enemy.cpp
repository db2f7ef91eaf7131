/*
 * Builds a guard's perception parts, clears them at respawn and ages them each frame. The
 * blackboard exists from construction on; the two managers come with OnInitialize, while the
 * config, senses and state machine are looked up on the same object and may be absent, hence the
 * null checks.
 */
#include "ai/Enemy.h"

#include <algorithm>

#include "ai/AIConfig.h"
#include "ai/AIStateMachine.h"
#include "ai/Blackboard.h"
#include "ai/ComponentSensors.h"
#include "ai/FactsManager.h"
#include "ai/TargetsManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AgentSpawnPoint.h"

REGISTER_COMPONENT(Enemy);

Enemy::Enemy() : m_Blackboard(std::make_unique<Blackboard>()) {}

Enemy::~Enemy() = default;

void Enemy::OnInitialize() {
    // FactsManager asks the owner for its director once, when built; a null one at that moment
    // would keep this guard from ever passing facts to others.
    m_FactManager = std::make_unique<FactsManager>(this);
    m_TargetsManager = std::make_unique<TargetsManager>(this);
    m_AIConfig = GetObject()->GetComponent<AIConfig>();
    m_Sensors = GetObject()->GetComponent<ComponentSensors>();
    m_StateMachine = GetObject()->GetComponent<AIStateMachine>();
}

bool Enemy::IsPursuit() const {
    return m_StateMachine && m_StateMachine->IsPursuitState();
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
    if (m_Sensors) m_Sensors->Clean();
    if (m_FactManager) m_FactManager->Clean();
    if (m_TargetsManager) m_TargetsManager->Clean();
}

void Enemy::OnUpdate() {
    Agent::OnUpdate();
    float dt = engine::Time::DeltaTime();
    // After the senses and the states, so the memory and the target see what they made this frame.
    if (m_FactManager) m_FactManager->Update(dt);
    if (m_TargetsManager) m_TargetsManager->Update(dt);
    // Stops at exactly 0: 0.01 s left in a 0.016 s frame gives 0, and IsAlerted turns false.
    if (m_AlertDuration > 0.0f) m_AlertDuration = std::max(m_AlertDuration - dt, 0.0f);
    m_Blackboard->Update(dt);
}
