#pragma once
// Makes the player and one agent per guard and bystander spawn point ahead of time, puts the player at the spawn
// point of the current attempt and the guards at theirs, and places the items of the game.
#include <string_view>
#include <vector>

#include "gameplay/GameplayManager.h"
#include "gameplay/ItemSpawnManager.h"

class Agent;
class Enemy;
class NPC;
class NPCSpawnPoint;
class ItemSettings;
class InventoryItemSettings;
class Pickup;
class Player;
class PlayerSpawnPoint;
class ItemSpawnPoint;
class InventoryItemSpawnPoint;
class BoosterSpawnPoint;
class EnemySpawnPoint;
class AgentSpawnPoint;

class SpawnManager : public GameplayManager {
public:
    Player* GetPlayer() const { return m_Player; }
    const std::vector<Enemy*>& SpawnedEnemies() const { return m_SpawnedEnemies; }

    Player* SpawnPlayer();
    void SpawnEnemies();
    void RespawnPlayer();
    void RespawnEnemies();
    void DespawnEnemies();
    void SpawnEnemy(EnemySpawnPoint* spawnPoint);
    // Bystanders, when a script sends them in and when they have done.
    void SpawnNPC(NPCSpawnPoint* spawnPoint);
    void DespawnNPC(NPC* npc);
    const std::vector<NPC*>& SpawnedNPCs() const { return m_SpawnedNPCs; }

    // Items: a placed pickup, or none when the item finds no place.
    Pickup* SpawnItem(const ItemSettings* settings);
    void SpawnForcedItems(std::vector<Pickup*>& pickups);
    void SpawnInventoryItems(std::vector<Pickup*>& inventoryItems);
    const ItemSpawnManager<ItemSpawnPoint>& ItemSpawner() const { return m_ItemSpawner; }
    const ItemSpawnManager<InventoryItemSpawnPoint>& InventoryItemSpawner() const { return m_InventoryItemSpawner; }
    const ItemSpawnManager<BoosterSpawnPoint>& BoosterSpawner() const { return m_BoosterSpawner; }

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    void MakeAgents(const std::vector<AgentSpawnPoint*>& points, engine::SceneObject* parent);
    Agent* GetCachedAgent(std::string_view agentID);
    PlayerSpawnPoint* CurrentPlayerSpawnPoint() const;
    void PlaceEnemy(EnemySpawnPoint* point);
    void SpawnCoins(std::vector<Pickup*>& inventoryItems);

    Player* m_Player = nullptr;
    std::vector<PlayerSpawnPoint*> m_PlayerSpawnPoints;
    std::vector<AgentSpawnPoint*> m_EnemySpawnPoints;
    std::vector<AgentSpawnPoint*> m_NPCSpawnPoints;
    std::vector<Agent*> m_AgentCache;
    std::vector<Enemy*> m_SpawnedEnemies;
    std::vector<NPC*> m_SpawnedNPCs;
    ItemSpawnManager<ItemSpawnPoint> m_ItemSpawner;
    ItemSpawnManager<InventoryItemSpawnPoint> m_InventoryItemSpawner;
    ItemSpawnManager<BoosterSpawnPoint> m_BoosterSpawner;
};
