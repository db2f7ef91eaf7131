#include "ai/Agent.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/SpawnPoint.h"

REGISTER_COMPONENT(Agent);

void Agent::Initialize(GameplayDirector* director, const AgentSettings* settings) {
    m_GameplayDirector = director;
    m_Settings = settings;
    m_Attributes.Initialize();
    OnInitialize();
    m_IsInitialized = true;
}

void Agent::OnUpdate() {
    m_Attributes.Update(engine::Time::DeltaTime());
}

void Agent::PlaceAt(SpawnPoint* spawnPoint) {
    m_SpawnPoint = spawnPoint;
    if (spawnPoint)
        GetTransform().SetPositionAndRotation(spawnPoint->Position(), spawnPoint->GetTransform().Rotation());
    GetObject()->SetActive(true);
    m_IsSpawned = true;
}

void Agent::Spawn(SpawnPoint* spawnPoint) {
    PlaceAt(spawnPoint);
    OnSpawn();
}

void Agent::Respawn(SpawnPoint* spawnPoint) {
    PlaceAt(spawnPoint);
    OnRespawn();
}

void Agent::Despawn() {
    OnDespawn();
    m_IsSpawned = false;
    GetObject()->SetActive(false);
}
