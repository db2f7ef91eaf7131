#pragma once
// The base of everything that walks the level on its own: the player, the guard robots and the bystanders. The
// spawn manager makes agents ahead of time and places them at spawn points.
#include "core/BaseBehaviour.h"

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
    bool m_IsInitialized = false;
    bool m_IsSpawned = false;
};
