#pragma once
// Incomplete for now: only placed and hidden; components, animation and health come with the agents.
// The base of everything that walks the level on its own: the player, the guard robots and the bystanders. The
// spawn manager makes agents ahead of time and places them at spawn points.
#include "core/BaseBehaviour.h"
#include "player/AttributeManager.h"

class AgentSettings;
class GameplayDirector;
class SpawnPoint;

class Agent : public BaseBehaviour {
public:
    void Initialize(GameplayDirector* director, const AgentSettings* settings);
    // Puts the agent at the point, facing its forward direction, and switches it on.
    void Spawn(SpawnPoint* spawnPoint);
    void Respawn(SpawnPoint* spawnPoint);
    void Despawn();

    const AgentSettings* Settings() const { return m_Settings; }
    GameplayDirector* GetGameplayDirector() const { return m_GameplayDirector; }
    SpawnPoint* GetSpawnPoint() const { return m_SpawnPoint; }
    bool IsInitialized() const { return m_IsInitialized; }
    bool IsSpawned() const { return m_IsSpawned; }
    AttributeManager& Attributes() { return m_Attributes; }
    const AttributeManager& Attributes() const { return m_Attributes; }

    // Each frame, after the agent's own work: the timed boosts count down.
    void OnUpdate() override;

protected:
    virtual void OnInitialize() {}
    virtual void OnSpawn() {}
    virtual void OnRespawn() {}
    virtual void OnDespawn() {}

private:
    void PlaceAt(SpawnPoint* spawnPoint);

    GameplayDirector* m_GameplayDirector = nullptr;
    const AgentSettings* m_Settings = nullptr;
    SpawnPoint* m_SpawnPoint = nullptr;
    AttributeManager m_Attributes;
    bool m_IsInitialized = false;
    bool m_IsSpawned = false;
};
