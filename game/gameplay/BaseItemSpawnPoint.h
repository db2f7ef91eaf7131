#pragma once
// What the item, inventory-item and booster spawn points share: the items allowed there, the forced placement,
// the facing of the placed item, the scenery switched on placing and the item's highlight.
#include "gameplay/IItemSpawnPoint.h"
#include "gameplay/SpawnPoint.h"
#include "player/GameplayEffectData.h"

class BaseItemSpawnPoint : public SpawnPoint, public IItemSpawnPoint {
public:
    const std::vector<std::string>& AllowedItems() const override { return m_AllowedItems; }
    engine::Vector3 Position() const override { return SpawnPoint::Position(); }
    bool ForceSpawn() const override { return m_ForceSpawn; }
    bool IgnoreForwardRotation() const override { return m_IgnoreForwardRotation; }
    bool SyncRotation() const override { return m_SyncRotation; }
    const std::vector<engine::SceneObject*>& ToDeactivate() const override { return m_ToDeactivate; }
    const std::vector<engine::SceneObject*>& ToActivate() const override { return m_ToActivate; }
    const GameplayEffectData& EffectData() const override { return m_EffectData; }
    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<std::string> m_AllowedItems; // item identifiers ("Item.Sledge"); empty: a common point
    std::vector<engine::SceneObject*> m_ToDeactivate;
    std::vector<engine::SceneObject*> m_ToActivate;
    bool m_ForceSpawn = false;
    bool m_IgnoreForwardRotation = false; // the item keeps its own facing
    bool m_SyncRotation = false;          // the item takes the point's whole rotation
    GameplayEffectData m_EffectData;
};
