#pragma once
// The boost list on the HUD: one entry per running boost of the player, matched by the boosted attribute, with a
// sound when a boost starts. Entries are made from the item template into the child "Frame" and reused.
#include <vector>

#include "gui/HUDControl.h"

namespace engine {
class AudioClip;
class SceneObject;
class Template;
} // namespace engine
class HUDBoostItemControl;
class MessageArg;

class HUDBoostsControl : public HUDControl {
public:
    static constexpr size_t ITEMS_CAPACITY = 4;

    const std::vector<HUDBoostItemControl*>& Items() const { return m_Items; }
    const std::vector<HUDBoostItemControl*>& FreeItems() const { return m_Cache; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    HUDBoostItemControl* CreateItem();
    HUDBoostItemControl* FindItem(const std::string& attributeID) const;
    void OnBoostAdded(const MessageArg& sender, const MessageArg& payload);
    void OnBoostRemoved(const MessageArg& sender, const MessageArg& payload);

    const engine::AudioClip* m_Sound = nullptr;       // scene data: played when a boost starts
    const engine::Template* m_ItemTemplate = nullptr; // scene data: a template with a HUDBoostItemControl
    engine::SceneObject* m_List = nullptr;            // "Frame"
    std::vector<HUDBoostItemControl*> m_Cache;        // free entries
    std::vector<HUDBoostItemControl*> m_Items;        // shown entries
};
