#pragma once
// Places items of one kind of item spawn point (wished gifts, inventory items or boosters): an item goes to a free
// point reserved for it while there is one, else to a free common point, at random; a forced point gets every item
// it lists. Placed pickups are put under `Parent`.
#include <string>
#include <vector>

#include "core/ItemSettings.h"
#include "core/ListUtils.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gameplay/SpawnPoint.h"
#include "world/Pickup.h"

class GameplayDirector;

template <class T> class ItemSpawnManager {
public:
    ItemSpawnManager() {
        m_UsedItemSpawnPoints.reserve(64);
        m_AllSpawnPoints.reserve(64);
        m_AvailableItemSpawnPoints.reserve(32);
        m_ReservedItemSpawnPoints.reserve(32);
        m_CommonItemSpawnPoints.reserve(32);
    }

    GameplayDirector* Director = nullptr;
    engine::SceneObject* Parent = nullptr;

    const std::vector<T*>& SpawnPoints() const { return m_AllSpawnPoints; }
    const std::vector<T*>& UsedSpawnPoints() const { return m_UsedItemSpawnPoints; }

    // Takes the points of kind T, from the last to the first.
    void LoadSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints) {
        for (auto it = spawnPoints.rbegin(); it != spawnPoints.rend(); ++it) {
            T* point = dynamic_cast<T*>(*it);
            if (!point) continue;
            (point->AllowedItems().empty() ? m_CommonItemSpawnPoints : m_ReservedItemSpawnPoints).push_back(point);
            m_AllSpawnPoints.push_back(point);
        }
    }

    // The item at a random free point that takes it, or none when no point is left for it.
    Pickup* SpawnItem(const ItemSettings* settings) {
        const std::string& itemID = settings->ID();
        m_AvailableItemSpawnPoints.clear();
        GetReservedItemSpawnPoints(itemID, m_AvailableItemSpawnPoints);
        if (m_AvailableItemSpawnPoints.empty()) m_AvailableItemSpawnPoints = m_CommonItemSpawnPoints;
        T* point = ListUtils::GetRandomElement(m_AvailableItemSpawnPoints);
        if (!point) return nullptr;
        std::vector<T*>& free = point->AllowedItems().empty() ? m_CommonItemSpawnPoints : m_ReservedItemSpawnPoints;
        std::erase(free, point);
        m_UsedItemSpawnPoints.push_back(point);
        return SpawnItem_Internal(itemID, point);
    }

    // Every item listed by each free forced point, at that point. Forced points are not marked used.
    void SpawnForcedItems(std::vector<Pickup*>& pickups) {
        for (T* point : m_ReservedItemSpawnPoints) {
            if (!point->ForceSpawn()) continue;
            for (const std::string& itemID : point->AllowedItems())
                ListUtils::AddNotNull(pickups, SpawnItem_Internal(itemID, point));
        }
    }

private:
    void GetReservedItemSpawnPoints(const std::string& itemID, std::vector<T*>& spawnpoints) const {
        for (T* point : m_ReservedItemSpawnPoints) {
            if (ListUtils::Contains(point->AllowedItems(), itemID)) spawnpoints.push_back(point);
        }
    }

    // A switched-off pickup of the item, bound to its record; none for an unknown item or one without a pickup.
    Pickup* CreateItem(const std::string& itemID) const {
        const auto* settings = SettingsManager::GetSettings<ItemSettings>(itemID);
        if (!settings || !settings->Template) {
            engine::Log::Error("ItemSpawnManager: \"" + itemID + "\" has " +
                               (settings ? "no pickup template" : "no item record") + "; not placed");
            return nullptr;
        }
        engine::SceneObject* object = settings->Template->Instantiate(nullptr, Parent ? Parent->GetScene() : nullptr);
        if (!object) return nullptr;
        object->SetActive(false);
        auto* pickup = object->GetComponent<Pickup>();
        if (!pickup) {
            engine::Log::Error("ItemSpawnManager: the template of \"" + itemID + "\" has no pickup; not placed");
            object->Destroy();
            return nullptr;
        }
        pickup->Initialize(settings);
        return pickup;
    }

    Pickup* SpawnItem_Internal(const std::string& itemID, T* spawnPoint) {
        Pickup* pickup = CreateItem(itemID);
        if (!pickup) return nullptr;
        engine::SceneObject* object = pickup->GetObject();
        object->SetParent(Parent, true);
        object->SetActive(true);
        pickup->Spawn(spawnPoint, Director);
        for (engine::SceneObject* o : spawnPoint->ToDeactivate()) {
            if (o) o->SetActive(false);
        }
        for (engine::SceneObject* o : spawnPoint->ToActivate()) {
            if (o) o->SetActive(true);
        }
        if (!spawnPoint->IgnoreForwardRotation()) object->GetTransform().SetForward(spawnPoint->Forward());
        if (spawnPoint->SyncRotation()) object->GetTransform().SetRotation(spawnPoint->GetTransform().Rotation());
        return pickup;
    }

    std::vector<T*> m_UsedItemSpawnPoints;      // given an item by random placement
    std::vector<T*> m_AllSpawnPoints;           // every point of kind T
    std::vector<T*> m_AvailableItemSpawnPoints; // candidates of one placement
    std::vector<T*> m_ReservedItemSpawnPoints;  // free points with an allowed list (reverse level order)
    std::vector<T*> m_CommonItemSpawnPoints;    // free points that take any item (reverse level order)
};
