#include "gui/InGameScreen.h"

#include "ai/Trap.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/HUDAbilitiesControl.h"
#include "gui/HUDBoostsControl.h"
#include "gui/HUDInteractionControl.h"
#include "gui/HUDLivesControl.h"
#include "gui/HUDPickupControl.h"
#include "gui/HUDRadar.h"
#include "gui/HUDTrapEscapeControl.h"
#include "gui/HUDWishCounterControl.h"
#include "gui/views/PauseView.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(InGameScreen);

void InGameScreen::Initialize(Frontend* frontend) {
    m_Frontend = frontend;
    engine::SceneObject* o = GetObject();
    m_HUDInteractionControl = o->GetComponentInChildren<HUDInteractionControl>(true);
    m_HUDPickupControl = o->GetComponentInChildren<HUDPickupControl>(true);
    m_HUDWishCounter = o->GetComponentInChildren<HUDWishCounterControl>(true);
    m_HUDLivesControl = o->GetComponentInChildren<HUDLivesControl>(true);
    m_HUDBoostControl = o->GetComponentInChildren<HUDBoostsControl>(true);
    m_HUDAbilitiesControl = o->GetComponentInChildren<HUDAbilitiesControl>(true);
    m_HUDRadarControl = o->GetComponentInChildren<HUDRadar>(true);
    m_HUDTrapEscapeControl = o->GetComponentInChildren<HUDTrapEscapeControl>(true);
    m_ItemsToHide.reserve(ITEMS_TO_HIDE_CAPACITY);

    if (m_HUDInteractionControl) m_HUDInteractionControl->Hide();
    for (GUIBehaviour* permanent :
         {static_cast<GUIBehaviour*>(m_HUDWishCounter), static_cast<GUIBehaviour*>(m_HUDLivesControl),
          static_cast<GUIBehaviour*>(m_HUDAbilitiesControl), static_cast<GUIBehaviour*>(m_HUDRadarControl),
          static_cast<GUIBehaviour*>(m_HUDBoostControl)}) {
        if (permanent) permanent->Show();
    }

    Messages::Subscribe(MessageID::Player::Spawned, this, &InGameScreen::OnPlayerPlaced);
    Messages::Subscribe(MessageID::Player::Respawned, this, &InGameScreen::OnPlayerPlaced);
    Messages::Subscribe(MessageID::Player::Catched, this, &InGameScreen::OnPlayerCatched);
    Messages::Subscribe(MessageID::InteractiveObject::Enter, this, &InGameScreen::OnInteractionEnter);
    Messages::Subscribe(MessageID::InteractiveObject::Leave, this, &InGameScreen::OnInteractionLeave);
    Messages::Subscribe(MessageID::Pickup::Enter, this, &InGameScreen::OnPickupEnter);
    Messages::Subscribe(MessageID::Pickup::Leave, this, &InGameScreen::OnPickupLeave);
    Messages::Subscribe(MessageID::HUD::PauseMenuRequest, this, &InGameScreen::OnPauseMenuRequest);
    Messages::Subscribe(MessageID::Trap::Triggered, this, &InGameScreen::OnTrapTriggered);
    m_IsInitialized = true;
}

void InGameScreen::Deinitialize() {
    Messages::Unsubscribe(MessageID::Player::Spawned, this, &InGameScreen::OnPlayerPlaced);
    Messages::Unsubscribe(MessageID::Player::Respawned, this, &InGameScreen::OnPlayerPlaced);
    Messages::Unsubscribe(MessageID::Player::Catched, this, &InGameScreen::OnPlayerCatched);
    Messages::Unsubscribe(MessageID::InteractiveObject::Enter, this, &InGameScreen::OnInteractionEnter);
    Messages::Unsubscribe(MessageID::InteractiveObject::Leave, this, &InGameScreen::OnInteractionLeave);
    Messages::Unsubscribe(MessageID::Pickup::Enter, this, &InGameScreen::OnPickupEnter);
    Messages::Unsubscribe(MessageID::Pickup::Leave, this, &InGameScreen::OnPickupLeave);
    Messages::Unsubscribe(MessageID::HUD::PauseMenuRequest, this, &InGameScreen::OnPauseMenuRequest);
    Messages::Unsubscribe(MessageID::Trap::Triggered, this, &InGameScreen::OnTrapTriggered);
    m_IsInitialized = false;
}

void InGameScreen::ShowDefaultControls() {
    for (GUIBehaviour* control :
         {static_cast<GUIBehaviour*>(m_HUDLivesControl), static_cast<GUIBehaviour*>(m_HUDWishCounter),
          static_cast<GUIBehaviour*>(m_HUDPickupControl), static_cast<GUIBehaviour*>(m_HUDInteractionControl),
          static_cast<GUIBehaviour*>(m_HUDAbilitiesControl), static_cast<GUIBehaviour*>(m_HUDRadarControl),
          static_cast<GUIBehaviour*>(m_HUDBoostControl)}) {
        if (control) control->Show();
    }
}

void InGameScreen::HideActiveControls() {
    // Only the topmost visible controls: one under a hidden control is inactive by then and keeps its own state.
    for (GUIBehaviour* behaviour : m_Frontend->Behaviours()) {
        if (!behaviour || !behaviour->IsActiveAndEnabled() || behaviour == m_HUDRadarControl) continue;
        m_ItemsToHide.push_back(behaviour);
        behaviour->Hide();
    }
    m_ItemsToHide.clear();
}

void InGameScreen::OnPlayerPlaced(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    ShowDefaultControls();
}

void InGameScreen::OnPlayerCatched(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_Frontend) HideActiveControls();
}

void InGameScreen::OnInteractionEnter(const MessageArg& sender, const MessageArg& payload) {
    auto* object = sender.As<InteractiveObject>();
    Player* player = payload.As<Player>();
    if (!object || !m_HUDInteractionControl) return;
    if (object->HideButtonWhenNotReady() && !object->CanInteract(player)) return;
    m_HUDInteractionControl->Show(object, player);
}

void InGameScreen::OnInteractionLeave(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_HUDInteractionControl) m_HUDInteractionControl->Hide();
}

void InGameScreen::OnPickupEnter(const MessageArg& sender, const MessageArg& /*payload*/) {
    if (m_HUDPickupControl) m_HUDPickupControl->Show(sender.As<Pickup>());
}

void InGameScreen::OnPickupLeave(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_HUDPickupControl) m_HUDPickupControl->Hide();
}

void InGameScreen::OnBack() {
    ShowPauseView();
}

void InGameScreen::OnPauseMenuRequest(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    ShowPauseView();
}

void InGameScreen::ShowPauseView() {
    // Only a running game pauses: the busted, result and start views keep the screen to themselves.
    GameplayDirector* director = m_Frontend ? m_Frontend->GetGameplayDirector() : nullptr;
    if (director && director->IsGameRunning()) m_Frontend->Show<PauseView>();
}

void InGameScreen::OnTrapTriggered(const MessageArg& sender, const MessageArg& /*payload*/) {
    if (m_HUDTrapEscapeControl) m_HUDTrapEscapeControl->TrapTriggered(sender.As<Trap>());
}
