/*
 * Keeps two numbers on screen, the wishes the player has fulfilled and the director's minimum, and
 * refreshes them from messages instead of polling. A spawn writes both texts; a collected pickup
 * rewrites the first and then asks the director whether the game can be finished, and the first
 * yes changes the look. A click opens the pause view and ends the tutorial hint, whose done flag
 * is kept in UserSettings.
 */
#include "gui/HUDWishCounterControl.h"

#include <string>
#include <vector>

#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenSequence.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/views/PauseView.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDWishCounterControl);

namespace {
Player* PlayerOf(GameplayDirector* director) {
    return director ? director->GetPlayer() : nullptr;
}
} // namespace

void HUDWishCounterControl::Fields(engine::FieldVisitor& v) {
    Field(v, "FinishedColor", m_FinishedColor);
}

void HUDWishCounterControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_TextCurrent = GetObject()->GetComponentInChildren<engine::Text>("TextCurrent", false);
    m_TextMax = GetObject()->GetComponentInChildren<engine::Text>("TextMax", false);
    m_IconExit = GetObject()->GetComponentInChildren<engine::Image>("IconExit", true);
    // The icon starts switched off whatever state the scene gives it; OnPickupCollected is what
    // turns it on.
    if (m_IconExit) m_IconExit->GetObject()->SetActive(false);
    m_TweenSequence = GetObject()->GetComponent<engine::TweenSequence>();
    m_TweenTutorial = GetObject()->GetComponentInChildren<engine::Tween>("ImageHint", true);
    if (m_TweenTutorial) {
        m_TweenTutorial->GetObject()->SetActive(false);
        // The hint was switched off just above, so a player whose flag is set never sees it, even
        // if the scene has it active.
        if (!UserSettings::GetIsInventoryTutorialDone()) {
            m_TweenTutorial->GetObject()->SetActive(true);
            m_TweenTutorial->Restart();
        }
    }
    Messages::Subscribe(MessageID::Pickup::Collected, this, &HUDWishCounterControl::OnPickupCollected);
    Messages::Subscribe(MessageID::Player::Spawned, this, &HUDWishCounterControl::OnPlayerSpawned);
}

void HUDWishCounterControl::OnDeinitialize() {
    Messages::Unsubscribe(MessageID::Pickup::Collected, this, &HUDWishCounterControl::OnPickupCollected);
    Messages::Unsubscribe(MessageID::Player::Spawned, this, &HUDWishCounterControl::OnPlayerSpawned);
}

// Writes both texts, because the needed number is not touched again until the next spawn. Without
// a frontend, director or player the affected number reads 0.
void HUDWishCounterControl::OnPlayerSpawned(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = PlayerOf(director);
    if (m_TextCurrent) m_TextCurrent->SetText(std::to_string(player ? player->WishesFulfilled() : 0));
    if (m_TextMax) m_TextMax->SetText(std::to_string(director ? director->MinWishesToFulfill() : 0));
}

void HUDWishCounterControl::OnPickupCollected(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = PlayerOf(director);
    if (m_TextCurrent) m_TextCurrent->SetText(std::to_string(player ? player->WishesFulfilled() : 0));
    // The pulse restarts for each collected pickup, whether or not the number has changed.
    if (m_TweenSequence) m_TweenSequence->Restart();
    // m_IsFinished is a latch: after the first pickup that finds CanFinishGame true, later ones
    // still update the number and pulse but stop here.
    if (!director || m_IsFinished || !director->CanFinishGame()) return;
    m_IsFinished = true;
    std::vector<engine::Text*> texts;
    GetObject()->GetComponentsInChildren(texts, false);
    for (engine::Text* text : texts)
        text->SetColor(m_FinishedColor);
    if (m_IconExit) m_IconExit->GetObject()->SetActive(true);
}

void HUDWishCounterControl::OnPointerClick(engine::PointerEventData& /*event*/) {
    if (GetFrontend()) GetFrontend()->Show<PauseView>();
    // The pause view has been requested by now; what follows concerns the hint alone. Storing the
    // flag keeps the hint off at the next OnInitialize.
    if (!m_TweenTutorial || m_TweenTutorial->IsComplete()) return;
    UserSettings::SetIsInventoryTutorialDone(true);
    m_TweenTutorial->Stop();
    m_TweenTutorial->GetObject()->SetActive(false);
}

// Asks for the state in the hierarchy, so an active hint under an inactive parent counts as not
// shown.
bool HUDWishCounterControl::IsTutorialShown() const {
    return m_TweenTutorial && m_TweenTutorial->GetObject()->ActiveInHierarchy();
}
