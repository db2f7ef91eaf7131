#pragma once
// The take button: shown while the player's scanner offers a pickup; a press takes it, as F does on the desktop.
// A refused take lists what is missing in the hint panel.
#include <vector>

#include "gui/HUDControl.h"

namespace engine {
class AudioClip;
}
class EventButton;
class HUDHintControl;
class HUDItemInfo;
class IHintItem;
class Pickup;

class HUDPickupControl : public HUDControl {
public:
    static constexpr size_t HINT_CAPACITY = 4;

    Pickup* CurrentPickup() const { return m_Pickup; }
    EventButton* Button() const { return m_Button; }
    HUDHintControl* HintControl() const { return m_HintControl; }
    HUDItemInfo* ItemInfo() const { return m_ItemInfo; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnHide() override;
    void Show(Pickup* pickup);
    void Hide();
    // A finger (or the take key) on the button: takes the item, or shows what it still needs.
    void Press();

private:
    void ShowHint();

    const engine::AudioClip* m_InventoryItemSound = nullptr; // scene data: a tool or key taken
    const engine::AudioClip* m_WishItemSound = nullptr;      // scene data: a gift taken
    Pickup* m_Pickup = nullptr;
    HUDItemInfo* m_ItemInfo = nullptr;
    HUDHintControl* m_HintControl = nullptr;
    std::vector<const IHintItem*> m_HintItems;
    EventButton* m_Button = nullptr; // the first EventButton under the control
};
