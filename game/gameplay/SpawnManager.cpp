/*
 * Instantiates agents up front and then recycles them. OnInitialize sorts the director's spawn
 * points by type, makes the player and fills one agent cache shared by enemies and NPCs; spawning
 * takes an agent out of that cache by ID, and despawning puts it back. Items go through separate
 * ItemSpawnManagers whose free points are used up by random placement, so earlier requests get the
 * wider choice. OnInitialize has to run before the other methods, with the director's spawn points
 * already collected.
 */
#include "gameplay/SpawnManager.h"

#include <algorithm>

#include "ai/Enemy.h"
#include "ai/NPC.h"
#include "ai/PatrolWaypoint.h"
#include "core/AgentSettings.h"
#include "core/GameSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "gameplay/BoosterSpawnPoint.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/InventoryItemSpawnPoint.h"
#include "gameplay/ItemSpawnPoint.h"
#include "gameplay/NPCSpawnPoint.h"
#include "gameplay/PlayerSpawnPoint.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"

REGISTER_COMPONENT(SpawnManager);

void SpawnManager::OnInitialize(GameplayDirector* director) {
    engine::Scene* scene = GetObject()->GetScene();
    m_ItemSpawner.Director = m_InventoryItemSpawner.Director = m_BoosterSpawner.Director = director;
    m_ItemSpawner.Parent = scene->CreateObject("WishItems");
    m_InventoryItemSpawner.Parent = scene->CreateObject("InventoryItems");
    m_BoosterSpawner.Parent = scene->CreateObject("Boosters");
    m_ItemSpawner.LoadSpawnPoints(director->SpawnPoints());
    m_InventoryItemSpawner.LoadSpawnPoints(director->SpawnPoints());
    m_BoosterSpawner.LoadSpawnPoints(director->SpawnPoints());

    m_PlayerSpawnPoints.clear();
    m_EnemySpawnPoints.clear();
    m_NPCSpawnPoints.clear();
    // Points of other types, such as item points, match no branch here; the item spawners have
    // picked out their own kinds above.
    for (SpawnPoint* point : director->SpawnPoints()) {
        if (auto* enemy = dynamic_cast<EnemySpawnPoint*>(point)) {
            m_EnemySpawnPoints.push_back(enemy);
        } else if (auto* player = dynamic_cast<PlayerSpawnPoint*>(point)) {
            m_PlayerSpawnPoints.push_back(player);
        } else if (auto* npc = dynamic_cast<NPCSpawnPoint*>(point)) {
            m_NPCSpawnPoints.push_back(npc);
        }
    }
    MakeAgents(m_EnemySpawnPoints, scene->CreateObject("Enemies"));
    MakeAgents(m_NPCSpawnPoints, scene->CreateObject("NPCs"));

    // The first player point alone decides which agent record the player is made from. The others
    // only offer places to stand, chosen by attempt in CurrentPlayerSpawnPoint.
    PlayerSpawnPoint* first = m_PlayerSpawnPoints.empty() ? nullptr : m_PlayerSpawnPoints.front();
    const auto* record = first ? SettingsManager::GetSettings<AgentSettings>(first->AgentID()) : nullptr;
    engine::SceneObject* object = record && record->Template ? record->Template->Instantiate(nullptr, scene) : nullptr;
    m_Player = object ? object->GetComponent<Player>() : nullptr;
    // On failure m_Player stays null, which turns SpawnPlayer and RespawnPlayer into no-ops; the
    // enemies and NPCs made above are kept.
    if (!m_Player) {
        if (object) object->Destroy(); // whatever the record made, it is not the player
        engine::Log::Error(first ? "The player spawn point names \"" + first->AgentID() + "\", which makes no player"
                                 : std::string("The level has no player spawn point"));
        return;
    }
    m_Player->Initialize(director, record);
}

// Makes one agent per point, not per ID: three points naming the same agent put three agents in
// the cache, so all three can be occupied at once. Points that wait for a script or an on-demand
// call get theirs here too.
void SpawnManager::MakeAgents(const std::vector<AgentSpawnPoint*>& points, engine::SceneObject* parent) {
    for (size_t i = 0; i < points.size(); ++i) {
        AgentSpawnPoint* point = points[i];
        if (!point || point->AgentID().empty()) continue;
        const auto* record = SettingsManager::GetSettings<AgentSettings>(point->AgentID());
        if (!record || !record->Template) {
            engine::Log::Error("Spawn point \"" + point->GetObject()->Path() + "\" names \"" + point->AgentID() +
                               "\", which has no template");
            continue;
        }
        engine::SceneObject* object = record->Template->Instantiate(parent);
        Agent* agent = object ? object->GetComponent<Agent>() : nullptr;
        if (!agent) continue;
        // The suffix is the index in the point list, so skipped points leave gaps: if point 1 of 3
        // has no template, the names end in 0 and 2.
        object->SetName(object->Name() + " + " + std::to_string(i));
        agent->Initialize(GetGameplayDirector(), record);
        m_AgentCache.push_back(agent);
    }
}

// Hands out the first cached agent with this ID and removes it, so no two points can receive the
// same one. Null means that every agent of that ID is in use or none was made; the agent returns
// to the cache only through a despawn method.
Agent* SpawnManager::GetCachedAgent(std::string_view agentID) {
    for (auto it = m_AgentCache.begin(); it != m_AgentCache.end(); ++it) {
        if ((*it)->Settings() && (*it)->Settings()->ID() == agentID) {
            // The pointer is copied out first because erase invalidates the iterator.
            Agent* agent = *it;
            m_AgentCache.erase(it);
            return agent;
        }
    }
    return nullptr;
}

// The first matching point in list order wins, so order matters where ranges overlap. With ranges
// 1 to 5 and 6 to 100, attempt 3 gives the first point and attempt 50 the second; an attempt
// outside all ranges falls back to the first point.
PlayerSpawnPoint* SpawnManager::CurrentPlayerSpawnPoint() const {
    int attempt = GetGameplayDirector() ? GetGameplayDirector()->Attempt() : 1;
    for (PlayerSpawnPoint* point : m_PlayerSpawnPoints) {
        if (point->Attempt().IsInRange(attempt)) return point;
    }
    return m_PlayerSpawnPoints.empty() ? nullptr : m_PlayerSpawnPoints.front();
}

Player* SpawnManager::SpawnPlayer() {
    if (!m_Player) return nullptr;
    m_Player->Spawn(CurrentPlayerSpawnPoint());
    // Sent after Spawn, so that receivers find the player already placed.
    Messages::Send(MessageID::Player::Spawned, this, m_Player);
    return m_Player;
}

void SpawnManager::RespawnPlayer() {
    if (!m_Player) return;
    m_Player->Respawn(CurrentPlayerSpawnPoint());
    Messages::Send(MessageID::Player::Respawned, this, m_Player);
}

void SpawnManager::PlaceEnemy(EnemySpawnPoint* point) {
    auto* enemy = dynamic_cast<Enemy*>(GetCachedAgent(point->AgentID()));
    if (!enemy) return;
    enemy->Spawn(point);
    // The enemy becomes an owner of each waypoint on its route; DespawnEnemies undoes this through
    // the enemy's spawn point.
    for (PatrolWaypoint* waypoint : point->PatrolWaypoints())
        if (waypoint) waypoint->RegisterOwner(enemy);
    m_SpawnedEnemies.push_back(enemy);
    Messages::Send(MessageID::Enemy::Spawned, this, enemy);
}

void SpawnManager::SpawnEnemies() {
    for (AgentSpawnPoint* point : m_EnemySpawnPoints) {
        // The static cast holds because OnInitialize puts nothing but EnemySpawnPoint objects in
        // this list.
        auto* enemyPoint = static_cast<EnemySpawnPoint*>(point);
        if (!enemyPoint->IsOnDemand()) PlaceEnemy(enemyPoint);
    }
}

void SpawnManager::SpawnEnemy(EnemySpawnPoint* spawnPoint) {
    if (spawnPoint) PlaceEnemy(spawnPoint);
}

// Sends each active enemy back to the point it already has, including those spawned on demand. The
// cache and the waypoint owners stay as they are, since the same agent keeps the same route.
void SpawnManager::RespawnEnemies() {
    for (Enemy* enemy : m_SpawnedEnemies) {
        enemy->Respawn(enemy->GetSpawnPoint());
        Messages::Send(MessageID::Enemy::Spawned, this, enemy);
    }
}

void SpawnManager::DespawnEnemies() {
    while (!m_SpawnedEnemies.empty()) {
        Enemy* enemy = m_SpawnedEnemies.back();
        m_SpawnedEnemies.pop_back();
        // The point is read and the waypoints released before Despawn, so this does not depend on
        // what state Despawn leaves in the enemy.
        if (auto* point = dynamic_cast<EnemySpawnPoint*>(enemy->GetSpawnPoint())) {
            for (PatrolWaypoint* waypoint : point->PatrolWaypoints())
                if (waypoint) waypoint->UnregisterOwner(enemy);
        }
        enemy->Despawn();
        m_AgentCache.push_back(enemy);
        Messages::Send(MessageID::Enemy::Despawned, this, enemy);
    }
}

void SpawnManager::SpawnNPC(NPCSpawnPoint* spawnPoint) {
    auto* npc = spawnPoint ? dynamic_cast<NPC*>(GetCachedAgent(spawnPoint->AgentID())) : nullptr;
    if (!npc) return;
    npc->Spawn(spawnPoint);
    m_SpawnedNPCs.push_back(npc);
}

void SpawnManager::DespawnNPC(NPC* npc) {
    auto it = std::find(m_SpawnedNPCs.begin(), m_SpawnedNPCs.end(), npc);
    // An NPC that is not currently spawned, or null, is ignored. This keeps a repeated call from
    // putting the same agent in the cache twice.
    if (it == m_SpawnedNPCs.end()) return;
    m_SpawnedNPCs.erase(it);
    npc->Despawn();
    m_AgentCache.push_back(npc);
}

Pickup* SpawnManager::SpawnItem(const ItemSettings* settings) {
    return settings ? m_ItemSpawner.SpawnItem(settings) : nullptr;
}

void SpawnManager::SpawnForcedItems(std::vector<Pickup*>& pickups) {
    m_ItemSpawner.SpawnForcedItems(pickups);
    m_InventoryItemSpawner.SpawnForcedItems(pickups);
}

// The keys of the level's usable objects, the tools the wished gifts need, then the coins.
void SpawnManager::SpawnInventoryItems(std::vector<Pickup*>& inventoryItems) {
    // The IDs are collected without repeats: a key that opens two objects and is also required by
    // a gift is placed once. Keys come before tools and coins in the list, so they draw from the
    // free points first.
    std::vector<std::string> itemIDs;
    itemIDs.reserve(64);
    for (const InteractiveObject* object : GetGameplayDirector()->InteractiveObjects()) {
        if (!object->ActivationItemID().empty()) ListUtils::AddUnique(itemIDs, object->ActivationItemID());
    }
    // Relies on every wish having its item set, as WishlistGenerator guarantees for the wishes it
    // adds.
    for (const Wish& wish : GetGameplayDirector()->Wishlist()) {
        for (const std::string& itemID : wish.Item->RequiredItems)
            ListUtils::AddUnique(itemIDs, itemID);
    }
    for (const std::string& itemID : itemIDs) {
        const auto* settings = SettingsManager::GetSettings<ItemSettings>(itemID);
        if (!settings) {
            engine::Log::Error("SpawnManager: the required item \"" + itemID + "\" has no record; not placed");
            continue;
        }
        ListUtils::AddNotNull(inventoryItems, m_InventoryItemSpawner.SpawnItem(settings));
    }
    SpawnCoins(inventoryItems);
}

// Coins come last and take the points that keys and tools have left. An empty coin ID is a valid
// setting and returns silently, while an ID without a record is logged.
void SpawnManager::SpawnCoins(std::vector<Pickup*>& inventoryItems) {
    const CoinsSettings& coins = GetGameplayDirector()->GetGameSettings()->Coins;
    const auto* coin = SettingsManager::GetSettings<InventoryItemSettings>(coins.CoinID);
    if (coins.CoinID.empty()) return; // a level without coins
    if (!coin) {
        engine::Log::Error("SpawnManager: Coins.CoinID \"" + coins.CoinID + "\" names no inventory item; no coins");
        return;
    }
    // The setting is an upper limit: with a maximum of 10 and 4 free points that accept the coin,
    // at most 4 coins are placed and the remaining calls add nothing.
    for (int i = 0; i < coins.MaxConinsToSpawn; ++i)
        ListUtils::AddNotNull(inventoryItems, m_InventoryItemSpawner.SpawnItem(coin));
}
