/*
 * Connects the game's messages to the HUD controls found below this object. Initialize looks the
 * controls up, sets the starting visibility and then subscribes; from there on the handlers do the
 * work, each turning one kind of message into calls on one or two controls. A control may be
 * missing from the scene, so its pointer is tested before use. A catch hides the visible controls
 * and the next spawn or respawn brings the default set back, with the joystick added once touch
 * input has been reported.
 */
#include "gui/InGameScreen.h"

#include <algorithm>
#include <initializer_list>

#include "ai/Trap.h"
#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/HUDAbilitiesControl.h"
#include "gui/HUDAlertControl.h"
#include "gui/HUDAttackControl.h"
#include "gui/HUDBoostsControl.h"
#include "gui/HUDCrosshairControl.h"
#include "gui/HUDDropControl.h"
#include "gui/HUDHideControl.h"
#include "gui/HUDInteractionControl.h"
#include "gui/HUDItemCounter.h"
#include "gui/HUDJoystickControl.h"
#include "gui/HUDLivesControl.h"
#include "gui/HUDMessageControl.h"
#include "gui/HUDPauseControl.h"
#include "gui/HUDPickupControl.h"
#include "gui/HUDRadar.h"
#include "gui/HUDTrapEscapeControl.h"
#include "gui/HUDWishCounterControl.h"
#include "gui/views/PauseView.h"
#include "player/IHidingPlace.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(InGameScreen);

namespace {
// A sender or payload of another kind than the message carries is a fault of whoever sent it: the HUD logs one
// line for it and goes on as if it were missing.
template <class T> T* Expect(const MessageArg& arg, const char* message, const char* what) {
    // As gives null for an empty argument as well as for one of another kind. IsNone tells the two
    // apart, so a message sent without the object stays silent and only a wrong kind is logged.
    T* value = arg.As<T>();
    if (!value && !arg.IsNone())
        engine::Log::Warning(std::string("InGameScreen, ") + message + ": the " + what +
                             " is of another kind; it is ignored");
    return value;
}

// Takes base pointers so that controls of different classes fit in one list, and skips null
// entries, so callers can pass every control without testing it.
void ShowEach(std::initializer_list<GUIBehaviour*> controls) {
    for (GUIBehaviour* control : controls) {
        if (control) control->Show();
    }
}
} // namespace

// Must run before any handler can, since the handlers rely on the pointers set here. The frontend
// is kept as a plain pointer and has to outlive its use by this screen.
void InGameScreen::Initialize(Frontend* frontend) {
    m_Frontend = frontend;
    engine::SceneObject* o = GetObject();
    m_HUDHideControl = o->GetComponentInChildren<HUDHideControl>(true);
    m_HUDMessageControl = o->GetComponentInChildren<HUDMessageControl>(true);
    m_HUDPauseControl = o->GetComponentInChildren<HUDPauseControl>(true);
    m_HUDInteractionControl = o->GetComponentInChildren<HUDInteractionControl>(true);
    m_HUDDropControl = o->GetComponentInChildren<HUDDropControl>(true);
    m_HUDAttackControl = o->GetComponentInChildren<HUDAttackControl>(true);
    m_HUDCrosshairControl = o->GetComponentInChildren<HUDCrosshairControl>(true);
    m_HUDPickupControl = o->GetComponentInChildren<HUDPickupControl>(true);
    m_HUDWishCounter = o->GetComponentInChildren<HUDWishCounterControl>(true);
    m_HUDLivesControl = o->GetComponentInChildren<HUDLivesControl>(true);
    m_HUDAlertControl = o->GetComponentInChildren<HUDAlertControl>(true);
    m_HUDAbilitiesControl = o->GetComponentInChildren<HUDAbilitiesControl>(true);
    m_HUDRadarControl = o->GetComponentInChildren<HUDRadar>(true);
    m_HUDTrapEscapeControl = o->GetComponentInChildren<HUDTrapEscapeControl>(true);
    m_HUDBoostControl = o->GetComponentInChildren<HUDBoostsControl>(true);
    // Searched by name as well as type, because HUDItemCounter alone would not tell the coin
    // counter from another item counter.
    m_HUDCoinCounterControl = o->GetComponentInChildren<HUDItemCounter>(COIN_COUNTER_NAME, true);
    m_HUDJoystickControl = o->GetComponentInChildren<HUDJoystickControl>(true);
    m_ItemsToHide.reserve(ITEMS_TO_HIDE_CAPACITY);
    m_IgnoredBehaviours.reserve(IGNORED_CAPACITY);
    // Emptied before the radar is added, so a second Initialize does not list it twice.
    m_IgnoredBehaviours.clear();
    if (m_HUDRadarControl) m_IgnoredBehaviours.push_back(m_HUDRadarControl);

    if (m_HUDInteractionControl) m_HUDInteractionControl->Hide();
    // The qualified call runs GUIBehaviour's own Hide directly, without virtual dispatch. The same
    // form is used for the joystick, and later when a hiding area is left or an item dropped.
    if (m_HUDHideControl) m_HUDHideControl->GUIBehaviour::Hide();
    if (m_HUDJoystickControl) m_HUDJoystickControl->GUIBehaviour::Hide();
    ShowEach({m_HUDPauseControl, m_HUDWishCounter, m_HUDLivesControl, m_HUDAlertControl, m_HUDAbilitiesControl,
              m_HUDRadarControl, m_HUDBoostControl, m_HUDCoinCounterControl});
    // Comes last, so that no message reaches a handler before the controls are found and the
    // starting visibility is set.
    Subscriptions(true);
    m_IsInitialized = true;
}

void InGameScreen::Deinitialize() {
    Subscriptions(false);
    m_IsInitialized = false;
}

// One table serves both directions, so each message subscribed in Initialize is unsubscribed in
// Deinitialize with the same handler. A new message needs only a new row here.
void InGameScreen::Subscriptions(bool subscribe) {
    using Handler = void (InGameScreen::*)(const MessageArg&, const MessageArg&);
    // Holds a reference to the ID, not a copy; that is enough because the table lives only for
    // this call.
    struct Entry {
        const std::string& MessageID;
        Handler Method;
    };
    const Entry entries[] = {
        {MessageID::Player::Spawned, &InGameScreen::OnPlayerPlaced},
        {MessageID::Player::Respawned, &InGameScreen::OnPlayerPlaced},
        {MessageID::Player::Catched, &InGameScreen::OnPlayerCatched},
        {MessageID::HidingPlace::AreaEnter, &InGameScreen::OnHidingAreaEnter},
        {MessageID::HidingPlace::AreaLeave, &InGameScreen::OnHidingAreaLeave},
        {MessageID::Game::Message, &InGameScreen::OnGameMessage},
        {MessageID::HUD::PauseMenuRequest, &InGameScreen::OnPauseMenuRequest},
        {MessageID::HUD::DropItemRequest, &InGameScreen::OnDropItemRequest},
        {MessageID::InteractiveObject::Enter, &InGameScreen::OnInteractionEnter},
        {MessageID::InteractiveObject::Activated, &InGameScreen::OnInteractionActivated},
        {MessageID::InteractiveObject::Leave, &InGameScreen::OnInteractionLeave},
        {MessageID::Pickup::Enter, &InGameScreen::OnPickupEnter},
        {MessageID::Pickup::Leave, &InGameScreen::OnPickupLeave},
        {MessageID::Player::ItemTaken, &InGameScreen::OnItemTaken},
        {MessageID::Player::ItemDropped, &InGameScreen::OnItemDropped},
        {MessageID::Enemy::KnockedDown, &InGameScreen::OnEnemyKnockedDown},
        {MessageID::Input::TouchInitialized, &InGameScreen::OnTouchInitialized},
        {MessageID::Trap::Triggered, &InGameScreen::OnTrapTriggered},
    };
    for (const Entry& entry : entries) {
        if (subscribe) {
            Messages::Subscribe(entry.MessageID, this, entry.Method);
        } else {
            Messages::Unsubscribe(entry.MessageID, this, entry.Method);
        }
    }
}

// Runs at every spawn and respawn, and so also undoes what HideActiveControls did to these
// controls. The hide, drop, message and trap controls are left out, as their own messages show
// them.
void InGameScreen::ShowDefaultControls() {
    if (m_HUDPauseControl) m_HUDPauseControl->Show();
    if (m_HUDCrosshairControl) m_HUDCrosshairControl->ShowBasic(true);
    ShowEach({m_HUDLivesControl, m_HUDWishCounter, m_HUDPickupControl, m_HUDInteractionControl, m_HUDAlertControl,
              m_HUDAbilitiesControl, m_HUDRadarControl, m_HUDBoostControl, m_HUDCoinCounterControl});
    // m_IsTouchInput stays false until OnTouchInitialized has seen a touch screen, so other
    // devices never get the joystick here.
    if (m_IsTouchInput && m_HUDJoystickControl) m_HUDJoystickControl->Show();
}

// Needs m_Frontend to be set; OnPlayerCatched tests it before calling.
void InGameScreen::HideActiveControls() {
    // Only the topmost visible controls: one under a hidden control is inactive by then and keeps its own state.
    for (GUIBehaviour* behaviour : m_Frontend->Behaviours()) {
        // Tested for each control in turn, not once up front, because hiding one control can make
        // those below it inactive before the loop gets to them.
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        if (std::find(m_IgnoredBehaviours.begin(), m_IgnoredBehaviours.end(), behaviour) != m_IgnoredBehaviours.end())
            continue;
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

void InGameScreen::OnHidingAreaEnter(const MessageArg& sender, const MessageArg& /*payload*/) {
    // Show receives null if the sender is missing or of another kind.
    if (m_HUDHideControl) m_HUDHideControl->Show(Expect<IHidingPlace>(sender, "hiding area enter", "sender"));
}

void InGameScreen::OnHidingAreaLeave(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_HUDHideControl) m_HUDHideControl->GUIBehaviour::Hide();
    if (m_HUDJoystickControl) m_HUDJoystickControl->GUIBehaviour::Hide();
}

void InGameScreen::OnGameMessage(const MessageArg& /*sender*/, const MessageArg& payload) {
    if (m_HUDMessageControl) m_HUDMessageControl->Show(Expect<MessageSettings>(payload, "game message", "payload"));
}

void InGameScreen::OnDropItemRequest(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    GameplayDirector* director = m_Frontend ? m_Frontend->GetGameplayDirector() : nullptr;
    // DropItem only asks the player to drop; the button goes away later, when the ItemDropped
    // message arrives.
    if (director && director->GetPlayer()) director->GetPlayer()->DropItem();
}

void InGameScreen::OnInteractionEnter(const MessageArg& sender, const MessageArg& payload) {
    auto* object = Expect<InteractiveObject>(sender, "interaction enter", "sender");
    // Read without Expect, so a payload that is not a player logs nothing and simply counts as no
    // player.
    Player* player = payload.As<Player>();
    if (!object || !m_HUDInteractionControl) return;
    // An object that does not hide its button when not ready gets it even if the player cannot
    // interact yet. Returning here leaves the crosshair unchanged too.
    if (object->HideButtonWhenNotReady() && !object->CanInteract(player)) return;
    m_HUDInteractionControl->Show(object, player);
    // While the player is hidden the crosshair is left as it is. No player counts as not hidden:
    // with player null the inner test is false, its negation true, and the crosshair changes.
    if (m_HUDCrosshairControl && !(player && player->IsHidden())) m_HUDCrosshairControl->ShowInteraction(true);
}

void InGameScreen::OnInteractionActivated(const MessageArg& sender, const MessageArg& /*payload*/) {
    auto* object = Expect<InteractiveObject>(sender, "interaction activated", "sender");
    // An object without an activation text leaves the message line alone, so a message already
    // there is not replaced by an empty one.
    if (object && m_HUDMessageControl && !object->ActivationText().empty())
        m_HUDMessageControl->Show(object->ActivationText(), ACTIVATION_TEXT_SECONDS);
}

void InGameScreen::OnInteractionLeave(const MessageArg& /*sender*/, const MessageArg& payload) {
    // Hides the button without asking which object was left, and also when OnInteractionEnter
    // returned early and never showed it.
    if (m_HUDInteractionControl) m_HUDInteractionControl->Hide();
    Player* player = payload.As<Player>();
    if (m_HUDCrosshairControl && !(player && player->IsHidden())) m_HUDCrosshairControl->ShowInteraction(false);
}

void InGameScreen::OnPickupEnter(const MessageArg& sender, const MessageArg& /*payload*/) {
    // Unlike the interaction handlers, this one changes the crosshair without looking at whether
    // the player is hidden.
    if (m_HUDCrosshairControl) m_HUDCrosshairControl->ShowInteraction(true);
    if (m_HUDPickupControl) m_HUDPickupControl->Show(Expect<Pickup>(sender, "pickup enter", "sender"));
}

void InGameScreen::OnPickupLeave(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_HUDCrosshairControl) m_HUDCrosshairControl->ShowInteraction(false);
    if (m_HUDPickupControl) m_HUDPickupControl->Hide();
}

// Whatever the player carries in its hands (nothing the inventory stores) can be dropped again.
void InGameScreen::OnItemTaken(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_HUDDropControl) m_HUDDropControl->Show();
}

void InGameScreen::OnItemDropped(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    if (m_HUDDropControl) m_HUDDropControl->GUIBehaviour::Hide();
}

// Builds the line from a localized text and the number in the payload. Without a director there
// are no game settings to take the text ID from, and nothing is shown.
void InGameScreen::OnEnemyKnockedDown(const MessageArg& /*sender*/, const MessageArg& payload) {
    GameplayDirector* director = m_Frontend ? m_Frontend->GetGameplayDirector() : nullptr;
    const GameSettings* settings = director ? director->GetGameSettings() : nullptr;
    if (!settings || !m_HUDMessageControl) return;
    // The conversion to int drops the fraction instead of rounding, so a payload of 29.9 is shown
    // as 29.
    std::string text = StringUtils::FormatWith(LocalizationManager::GetText(settings->Texts.EnemyKnockedDownTextID),
                                               int(payload.FloatValue()));
    m_HUDMessageControl->Show(text, KNOCKED_DOWN_TEXT_SECONDS);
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
    // A non-null director can only have come from m_Frontend, so the frontend needs no second test
    // here.
    if (director && director->IsGameRunning()) m_Frontend->Show<PauseView>();
}

void InGameScreen::OnTrapTriggered(const MessageArg& sender, const MessageArg& /*payload*/) {
    // Uses As directly, so a sender that is not a trap is passed on as null without a log line.
    if (m_HUDTrapEscapeControl) m_HUDTrapEscapeControl->TrapTriggered(sender.As<Trap>());
}

void InGameScreen::OnTouchInitialized(const MessageArg& sender, const MessageArg& /*payload*/) {
    auto* input = Expect<InputController>(sender, "touch initialized", "sender");
    // The input is set up on every device; only a touch screen draws the joystick.
    if (!input || InputController::ControlType() != EControlType::Touch) return;
    // Set before the joystick is tested, so IsTouchInput is right even in a scene without one.
    m_IsTouchInput = true;
    if (!m_HUDJoystickControl) return;
    const InputSettings& settings = input->Settings();
    // The last argument is true for a right-handed player, hence the negation. Configure comes
    // before Show, so the joystick has its source and behaviour by the time it appears.
    m_HUDJoystickControl->Configure(input->Joystick(), settings.JoystickBehaviour, !settings.IsLeftHanded);
    m_HUDJoystickControl->Show();
}
