/*
 * Routes the physics callbacks through Tell, which finds the agent behind the collider, calls the
 * event's listeners and then the virtual hook for the agent's kind. Enter, exit and stay differ
 * only in the listener list and hooks they pass. Colliders without a player or enemy tag are
 * dropped before the component lookup.
 */
#include "world/Trigger.h"

#include <initializer_list>

#include "ai/Enemy.h"
#include "core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "player/Player.h"

// A plain volume too: a camera's view is one.
REGISTER_COMPONENT(Trigger);

void Trigger::Initialize(GameplayDirector* director) {
    m_GameplayDirector = director;
    // The director is already set, so the hook can use it, but IsInitialized() doesn't turn true
    // for a first initialization until the hook returns.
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
    Tell(other, m_AgentEnter, &Trigger::OnEnemyEnter, &Trigger::OnPlayerEnter);
}

void Trigger::OnTriggerExit(engine::Collider& other) {
    Tell(other, m_AgentExit, &Trigger::OnEnemyExit, &Trigger::OnPlayerExit);
}

void Trigger::OnTriggerStay(engine::Collider& other) {
    Tell(other, m_AgentStay, nullptr, &Trigger::OnPlayerStay);
}

// Null matches as an owner too: passing it removes the listeners that were added without one.
void Trigger::RemoveAgentListeners(const void* owner) {
    for (std::vector<Listener>* listeners : {&m_AgentEnter, &m_AgentExit, &m_AgentStay})
        std::erase_if(*listeners, [owner](const Listener& l) { return l.Owner == owner; });
}

void Trigger::Tell(engine::Collider& other, const std::vector<Listener>& listeners, EnemyHook onEnemy,
                   PlayerHook onPlayer) {
    Agent* agent = AgentOf(other);
    if (!agent) return;
    // The list is walked in place, so a listener mustn't add or remove listeners of the same event
    // during the call.
    for (const Listener& listener : listeners)
        listener.Call(agent);
    if (onEnemy && other.GetObject()->Tag() == Tags::Enemy) (this->*onEnemy)(dynamic_cast<Enemy*>(agent));
    if (auto* player = dynamic_cast<Player*>(agent)) (this->*onPlayer)(player);
}
