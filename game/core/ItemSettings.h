#pragma once
// A gift that persons wish for and the player picks up in the level: its pickup template, the tools the player must
// carry to take it and the gift that must not share a wish list with it.
#include <string>
#include <string_view>
#include <vector>

#include "core/IHintItem.h"
#include "core/Settings.h"
#include "engine/scene/Template.h"

// A record is also a hint entry: the HUD lists the items that are missing for a take or a use.
class ItemSettings : public Settings, public IHintItem {
public:
    static constexpr std::string_view CATEGORY = "Item";
    std::string_view Category() const override { return CATEGORY; }

    std::vector<std::string> RequiredItems; // inventory items the player must carry to take it
    std::string ConflictingItem;            // item never on the same wish list
    float PickupDistance = 0.0f;            // m the pickup sensor offers it from; 0 or less = the sensor's own
    bool IsOptional = false;
    bool IsHeavyObject = false;                 // taking it plays the heavy lift
    const engine::Template* Template = nullptr; // the pickup placed in the level

    const engine::Sprite* Icon() const override { return Settings::Icon(); }
    int LabelID() const override { return NameID(); }
    std::string Label() const override { return {}; }

    void Fields(engine::FieldVisitor& v) override;
};
