/*
 * Shows short notices on one shared panel. Four message handlers turn their payloads into a
 * header, a description and a duration, and all of them end in ShowInfo. That fills the texts,
 * starts the countdown and replays the tween sequence; OnUpdate runs the countdown down and
 * switches the panel off. There is no queue, so a new notice replaces the current one.
 */
#include "gui/HUDQuickInfo.h"

#include "core/ISettings.h"
#include "core/ItemSettings.h"
#include "core/LocalizationManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/StringUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenSequence.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(HUDQuickInfo);

void HUDQuickInfo::Fields(engine::FieldVisitor& v) {
    Field(v, "Sound", m_Sound);
}

void HUDQuickInfo::OnInitialize() {
    m_Text = GetObject()->GetComponentInChildren<engine::Text>("Text", true);
    m_TextDescription = GetObject()->GetComponentInChildren<engine::Text>("TextDescription", true);
    m_Sequence = GetObject()->GetComponentInChildren<engine::TweenSequence>(true);
    Messages::Subscribe(MessageID::Player::InventoryItemTaken, this, &HUDQuickInfo::OnInventoryItemTaken);
    Messages::Subscribe(MessageID::Pickup::Collected, this, &HUDQuickInfo::OnPickupCollected);
    Messages::Subscribe(MessageID::Security::Deactivated, this, &HUDQuickInfo::OnSecurityDeactivated);
    Messages::Subscribe(MessageID::Secret::Discovered, this, &HUDQuickInfo::OnSecretDiscovered);
}

void HUDQuickInfo::OnDeinitialize() {
    // Each pair of message and handler matches one subscribed in OnInitialize; a handler added
    // there needs its line here too, or messages could still reach a control that is gone.
    Messages::Unsubscribe(MessageID::Player::InventoryItemTaken, this, &HUDQuickInfo::OnInventoryItemTaken);
    Messages::Unsubscribe(MessageID::Pickup::Collected, this, &HUDQuickInfo::OnPickupCollected);
    Messages::Unsubscribe(MessageID::Security::Deactivated, this, &HUDQuickInfo::OnSecurityDeactivated);
    Messages::Unsubscribe(MessageID::Secret::Discovered, this, &HUDQuickInfo::OnSecretDiscovered);
}

void HUDQuickInfo::ShowInfo(const std::string& header, const std::string& description, float duration) {
    // The new duration overwrites the time left and is not added to it: an item notice of 3 s that
    // arrives with 5 s of a security notice left closes the panel after 3 s.
    m_SelfDeactivationTime = duration;
    SetActive(true);
    if (m_Text) m_Text->SetText(header);
    if (m_TextDescription) {
        m_TextDescription->SetText(description);
        // An empty description switches its object off; the next notice with a description
        // switches it on again.
        m_TextDescription->GetObject()->SetActive(!description.empty());
    }
    // Restarted rather than continued, so a notice that replaces another plays the sequence from
    // its beginning.
    if (m_Sequence) m_Sequence->Restart();
}

void HUDQuickInfo::OnUpdate() {
    m_SelfDeactivationTime -= engine::Time::DeltaTime();
    if (m_SelfDeactivationTime <= 0.0f) SetActive(false);
}

void HUDQuickInfo::OnInventoryItemTaken(const MessageArg& /*sender*/, const MessageArg& payload) {
    // This payload is the item's settings, while the collected message carries the pickup itself.
    // A payload of another type gives null and shows nothing.
    const auto* item = payload.As<ISettings>();
    if (!item) return;
    ShowInfo(LocalizationManager::GetText(item->NameID()), LocalizationManager::GetText(ITEM_TAKEN_TEXT_ID),
             ITEM_SECONDS);
}

void HUDQuickInfo::OnPickupCollected(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* pickup = payload.As<Pickup>();
    if (!pickup || !pickup->Settings()) return;
    ShowInfo(LocalizationManager::GetText(pickup->Settings()->NameID()),
             LocalizationManager::GetText(GIFT_COLLECTED_TEXT_ID), ITEM_SECONDS);
}

void HUDQuickInfo::OnSecurityDeactivated(const MessageArg& /*sender*/, const MessageArg& payload) {
    ShowInfo(LocalizationManager::GetText(SECURITY_HEADER_TEXT_ID),
             StringUtils::FormatWith(LocalizationManager::GetText(SECURITY_TEXT_ID), payload.FloatValue()),
             SECURITY_SECONDS);
}

void HUDQuickInfo::OnSecretDiscovered(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    ShowInfo(LocalizationManager::GetText(SECRET_HEADER_TEXT_ID), LocalizationManager::GetText(SECRET_TEXT_ID),
             SECRET_SECONDS);
}
