#include "world/Trigger.h"

#include "ai/Enemy.h"
#include "core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "player/Player.h"

void Trigger::Initialize(GameplayDirector* director) {
    m_GameplayDirector = director;
    OnInitialize();
    m_IsInitialized = true;
}

void Trigger::Deinitialize() {
    m_AgentEnter.clear();
    m_IsInitialized = false;
}

Agent* Trigger::AgentOf(engine::Collider& other) {
    const std::string& tag = other.GetObject()->Tag();
    if (tag != Tags::Player && tag != Tags::Enemy) return nullptr;
    return other.GetObject()->GetComponent<Agent>();
}

void Trigger::OnTriggerEnter(engine::Collider& other) {
    Agent* agent = AgentOf(other);
    if (!agent) return;
    for (const AgentListener& listener : m_AgentEnter)
        listener(agent);
    if (other.GetObject()->Tag() == Tags::Enemy) OnEnemyEnter(dynamic_cast<Enemy*>(agent));
    if (auto* player = dynamic_cast<Player*>(agent)) OnPlayerEnter(player);
}

void Trigger::OnTriggerExit(engine::Collider& other) {
    Agent* agent = AgentOf(other);
    if (!agent) return;
    for (const AgentListener& listener : m_AgentExit)
        listener(agent);
    if (other.GetObject()->Tag() == Tags::Enemy) OnEnemyExit(dynamic_cast<Enemy*>(agent));
    if (auto* player = dynamic_cast<Player*>(agent)) OnPlayerExit(player);
}

void Trigger::OnTriggerStay(engine::Collider& other) {
    Agent* agent = AgentOf(other);
    if (!agent) return;
    for (const AgentListener& listener : m_AgentStay)
        listener(agent);
    if (other.GetObject()->Tag() == Tags::Player) {
        if (auto* player = dynamic_cast<Player*>(agent)) OnPlayerStay(player);
    }
}
