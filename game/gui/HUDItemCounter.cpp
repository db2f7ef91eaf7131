/*
 * Keeps a running count of one inventory item and writes it beside the item's icon. The count
 * comes from the taken and removed messages alone: each one whose item id matches moves it by one.
 * Initialization finds the widgets and sets the icon and zero before it subscribes, so a message
 * finds everything ready.
 */
#include "gui/HUDItemCounter.h"

#include <algorithm>

#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(HUDItemCounter);

void HUDItemCounter::Fields(engine::FieldVisitor& v) {
    Field(v, "ItemID", m_ItemID);
}

void HUDItemCounter::OnInitialize() {
    HUDControl::OnInitialize();
    // The pictures under it: its own image, if any, is the backing.
    for (size_t i = 0; i < GetObject()->ChildCount(); ++i) {
        engine::SceneObject* child = GetObject()->Child(i);
        // The first image and the first text found win, and they may come from different children.
        if (!m_Image) m_Image = child->GetComponentInChildren<engine::Image>(false);
        if (!m_Text) m_Text = child->GetComponentInChildren<engine::Text>(false);
    }
    const auto* item = SettingsManager::GetSettings<InventoryItemSettings>(m_ItemID);
    if (m_Image) m_Image->SetSprite(item ? item->Icon() : nullptr);
    SetCounter(0);
    Messages::Subscribe(MessageID::Player::InventoryItemTaken, this, &HUDItemCounter::OnItemTaken);
    Messages::Subscribe(MessageID::Player::InventoryItemRemoved, this, &HUDItemCounter::OnItemRemoved);
}

void HUDItemCounter::OnDeinitialize() {
    // These pairs must match the subscriptions in OnInitialize, or messages would still reach this
    // object after its end.
    Messages::Unsubscribe(MessageID::Player::InventoryItemTaken, this, &HUDItemCounter::OnItemTaken);
    Messages::Unsubscribe(MessageID::Player::InventoryItemRemoved, this, &HUDItemCounter::OnItemRemoved);
}

void HUDItemCounter::SetCounter(int value) {
    // A removal at zero would give -1 and is held at 0.
    m_Counter = std::max(0, value);
    if (m_Text) m_Text->SetText(std::to_string(m_Counter));
}

void HUDItemCounter::OnItemTaken(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* item = payload.As<InventoryItemSettings>();
    // Messages for other items, or without an item in the payload, leave the count alone.
    if (item && item->ID() == m_ItemID) SetCounter(m_Counter + 1);
}

void HUDItemCounter::OnItemRemoved(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* item = payload.As<InventoryItemSettings>();
    if (item && item->ID() == m_ItemID) SetCounter(m_Counter - 1);
}
