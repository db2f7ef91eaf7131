#pragma once
// A card table in the casino: a hand played at it wins the player a tool for the inventory.
#include <string>

#include "world/InteractiveObject.h"

class InventoryItemSettings;

class PokerTableInteractiveObject : public InteractiveObject {
public:
    const InventoryItemSettings* Reward() const { return m_ItemSettings; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnInteraction(Agent* agent) override;

private:
    // Set on the level.
    std::string m_RewardItemID;
    const engine::Template* m_Effect = nullptr;      // a gameplay effect listed in the effect manager
    engine::SceneObject* m_EffectPosition = nullptr; // none: at the table

    const InventoryItemSettings* m_ItemSettings = nullptr;
};
