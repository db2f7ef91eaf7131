/*
 * Ties one offered pickup to a button, an item panel and a hint panel. Show stores the pickup and
 * fills the panel, Press tries to take it, and Hide clears it again through OnHide. A refused take
 * goes to ShowHint, which collects the reasons from the item's settings, the player's inventory
 * and the level's objects. The child components are looked up once in OnInitialize, and each is
 * optional.
 */
#include "gui/HUDPickupControl.h"

#include "core/InventoryItemSettings.h"
#include "core/LocalizationManager.h"
#include "core/SceneUtils.h"
#include "core/SettingsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/EventButton.h"
#include "gui/Frontend.h"
#include "gui/HUDHintControl.h"
#include "gui/HUDItemInfo.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(HUDPickupControl);

void HUDPickupControl::Fields(engine::FieldVisitor& v) {
    Field(v, "InventoryItemSound", m_InventoryItemSound);
    Field(v, "WishItemSound", m_WishItemSound);
}

void HUDPickupControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_ItemInfo = GetObject()->GetComponentInChildren<HUDItemInfo>(true);
    m_HintControl = GetObject()->GetComponentInChildren<HUDHintControl>(true);
    m_Button = GetObject()->GetComponentInChildren<EventButton>(true);
    m_HintItems.reserve(HINT_CAPACITY);
    if (m_Button) {
        m_Button->Down().AddListener([this](EventButton*) { Press(); });
        m_Button->Hide();
    }
}

void HUDPickupControl::OnDeinitialize() {
    // The listener captures this control, so it must not stay on the button after the control is
    // torn down.
    if (m_Button) m_Button->Down().RemoveAllListeners();
}

void HUDPickupControl::Show(Pickup* pickup) {
    m_Pickup = pickup;
    if (m_Button) m_Button->Show();
    const ItemSettings* settings = pickup ? pickup->Settings() : nullptr;
    if (m_ItemInfo && settings) {
        std::string name = settings->NameID() != 0 ? LocalizationManager::GetText(settings->NameID()) : std::string();
        m_ItemInfo->Show(name, {}, settings->Icon());
    }
    // A hint left from an earlier refusal would describe another pickup.
    if (m_HintControl) m_HintControl->Hide();
}

void HUDPickupControl::Hide() {
    if (m_Button) m_Button->Hide();
    if (m_ItemInfo) m_ItemInfo->Hide();
    if (m_HintControl) m_HintControl->Hide();
    OnHide();
}

void HUDPickupControl::OnHide() {
    m_Pickup = nullptr;
}

void HUDPickupControl::Press() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = director ? director->GetPlayer() : nullptr;
    if (!m_Pickup || !player) return;
    // Read before the take, so the choice of sound does not need m_Pickup to be set still; Hide
    // sets it to null.
    const ItemSettings* settings = m_Pickup->Settings();
    if (!player->TakeItem(m_Pickup)) {
        ShowHint();
        return;
    }
    bool isInventoryItem = dynamic_cast<const InventoryItemSettings*>(settings) != nullptr;
    // The frontend needs no null check here: without one there is no player, and Press has already
    // returned.
    SceneUtils::TryPlayOneShot(GetFrontend()->GetAudioSource(),
                               isInventoryItem ? m_InventoryItemSound : m_WishItemSound);
}

void HUDPickupControl::ShowHint() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = director ? director->GetPlayer() : nullptr;
    const ItemSettings* settings = m_Pickup ? m_Pickup->Settings() : nullptr;
    if (!m_HintControl || !player || !settings) return;
    // Clearing keeps the reserved storage, so a refill within HINT_CAPACITY allocates nothing.
    m_HintItems.clear();
    for (const std::string& id : settings->RequiredItems) {
        // Only what is still missing is listed: with two required items and one of them held, one
        // entry is added. An id without inventory item settings is skipped.
        if (player->HasInventoryItem(id)) continue;
        if (const auto* item = SettingsManager::GetSettings<InventoryItemSettings>(id)) m_HintItems.push_back(item);
    }
    for (InteractiveObject* object : director->InteractiveObjects()) {
        if (object && object->IsBlockingItem(settings)) m_HintItems.push_back(object);
    }
    if (!m_Pickup->CanTake()) m_HintItems.push_back(m_Pickup);
    m_HintControl->Show(m_HintItems);
}
