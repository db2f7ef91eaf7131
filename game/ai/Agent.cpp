/*
 * Drives an agent through its life: Initialize caches the sibling components and parts once and
 * leaves the object inactive, then Spawn, Respawn and Despawn pass each step on to the parts and
 * to the subclass hooks. OnUpdate runs the parts each frame from the list gathered in Initialize,
 * so a part added later is not driven.
 */
#include "ai/Agent.h"

#include "ai/ComponentEmotes.h"
#include "ai/ComponentSpeaker.h"
#include "ai/IAgentComponent.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AgentSpawnPoint.h"
#include "gameplay/SpawnPoint.h"

void Agent::Fields(engine::FieldVisitor& v) {
    Field(v, "RaycastTarget", m_RaycastTarget);
}

void Agent::Initialize(GameplayDirector* director, const AgentSettings* settings) {
    if (m_IsInitialized) return;
    engine::SceneObject* object = GetObject();
    m_GameplayDirector = director;
    m_NavAgent = object->GetComponent<engine::NavMeshAgent>();
    m_Audio = object->GetComponent<engine::AudioSource>();
    m_Animator = object->GetComponent<engine::Animator>();
    m_AudioEmotes = object->GetComponentInChildren<engine::AudioSource>("Emotes", true);
    m_Settings = settings;
    m_Attributes.Initialize();
    OnInitialize();
    // Read after OnInitialize, so a subclass can first prepare whatever its MaxHealth depends on.
    m_Health = MaxHealth();

    m_Components.clear();
    object->GetComponentsInChildren(m_Components, true);
    for (IAgentComponent* part : m_Components) {
        part->Initialize(this);
        // The first match is kept; further emote or speaker parts are still driven but not
        // returned by the getters.
        if (!m_Emotes) m_Emotes = dynamic_cast<ComponentEmotes*>(part);
        if (!m_Speaker) m_Speaker = dynamic_cast<ComponentSpeaker*>(part);
    }
    m_IsInitialized = true;
    OnInitialized();
    object->SetActive(false);
}

void Agent::Deinitialize() {
    for (IAgentComponent* part : m_Components)
        part->Deinitialize(this);
}

Agent* Agent::Spawn(AgentSpawnPoint* spawnPoint) {
    m_SpawnPoint = spawnPoint;
    GetObject()->SetActive(true);
    m_AnimController.Initialize(m_Animator);
    // Placement comes before the parts' Spawn, so they already see the new position. Without a
    // point the agent stays where it is.
    if (spawnPoint) SetPositionAndRotation(spawnPoint->Position(), spawnPoint->Forward());
    for (IAgentComponent* part : m_Components)
        part->Spawn(this);
    OnSpawn(spawnPoint);
    return this;
}

Agent* Agent::Respawn(SpawnPoint* spawnPoint) {
    // Parts get two calls: Respawn while the agent still stands at the old place, Respawned once
    // OnRespawn has had its chance to move it.
    for (IAgentComponent* part : m_Components)
        part->Respawn(this);
    OnRespawn(spawnPoint);
    for (IAgentComponent* part : m_Components)
        part->Respawned(this);
    return this;
}

void Agent::Despawn() {
    // Cleared first, so GetSpawnPoint() already returns null inside the parts' Despawn and
    // OnDespawn.
    m_SpawnPoint = nullptr;
    for (IAgentComponent* part : m_Components)
        part->Despawn(this);
    OnDespawn();
    GetObject()->SetActive(false);
}

void Agent::OnRespawn(SpawnPoint* spawnPoint) {
    if (spawnPoint) SetPositionAndRotation(spawnPoint->Position(), spawnPoint->Forward());
}

void Agent::PlaceOnNavMesh(const SpawnPoint& spawnPoint) {
    if (m_NavAgent) m_NavAgent->Warp(spawnPoint.Position());
    GetObject()->SetActive(true);
    // Passes the agent's own position after the warp, not the point's, so this call changes only
    // the heading.
    SetPositionAndRotation(Position(), spawnPoint.Forward());
}

void Agent::SetPositionAndRotation(const engine::Vector3& position, const engine::Vector3& forward) {
    engine::Transform& t = GetTransform();
    t.SetPosition(position);
    engine::Vector3 flat(forward.x, 0.0f, forward.z);
    // A forward of (0, 1, 0) flattens to zero length and gives no heading, so the old rotation
    // stays.
    if (engine::Math::SqrMagnitude(flat) > 1e-8f) t.SetRotation(engine::Math::LookRotation(flat));
}

engine::Vector3 Agent::GetTargetPosition() const {
    return m_RaycastTarget ? m_RaycastTarget->GetTransform().Position() : Position();
}

void Agent::OnUpdate() {
    float dt = engine::Time::DeltaTime();
    // Must precede the parts: it restores the parameter defaults, and would wipe what they set
    // this frame if it ran after them.
    m_AnimController.Update();
    for (size_t i = m_Components.size(); i-- > 0;)
        m_Components[i]->Update(dt);
    m_Attributes.Update(dt);
}
