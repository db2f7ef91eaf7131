#pragma once
// Something the player carries instead of giving away: keys, tools, coins and the gadgets that unlock abilities.
#include <string_view>

#include "core/ItemSettings.h"

class InventoryItemSettings : public ItemSettings {
public:
    static constexpr std::string_view CATEGORY = "InventoryItem";
    std::string_view Category() const override { return CATEGORY; }

    bool IsHidden() const { return m_IsHidden; } // not listed in the inventory view

    void Fields(engine::FieldVisitor& v) override;

private:
    bool m_IsHidden = false;
};
