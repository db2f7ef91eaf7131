#include "player/InputController.h"

#include <cmath>

#include "ai/InteractiveObjectSensor.h"
#include "ai/PickupSensor.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/HUDHideControl.h"
#include "gui/HUDInteractionControl.h"
#include "gui/HUDPickupControl.h"
#include "gui/InGameScreen.h"
#include "player/IEnterableObject.h"
#include "player/IHidingPlace.h"
#include "player/Player.h"
#include "player/TouchJoystick.h"
#include "player/TouchPad.h"
#include "scenes/IScene.h"
#include "world/InteractiveObject.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(InputController);

namespace {
// The look axes as the player's look expects them: degrees follow pixels and stick deflection.
void DefineLookAxes() {
    engine::Input& input = engine::Input::Instance();
    for (const char* name : {"Mouse X", "Mouse Y"}) {
        if (const engine::AxisSettings* existing = input.FindAxisSettings(name)) {
            engine::AxisSettings axis = *existing;
            axis.MouseScale = InputController::MOUSE_LOOK_SCALE;
            axis.StickScale = InputController::STICK_LOOK_SCALE;
            input.DefineAxis(axis);
        }
    }
}

// The desktop's use, take and hide buttons.
void DefineUseButtons() {
    engine::Input& input = engine::Input::Instance();
    input.DefineButton({"Use", {engine::EKey::E, engine::EKey::None, engine::EKey::None}, engine::EPadButton::X});
    input.DefineButton({"Take", {engine::EKey::F, engine::EKey::None, engine::EKey::None}, engine::EPadButton::Y});
    input.DefineButton({InputController::HIDE_BUTTON,
                        {engine::EKey::H, engine::EKey::None, engine::EKey::None},
                        engine::EPadButton::RightShoulder});
    input.DefineButton({InputController::ABILITY_SCAN_BUTTON,
                        {engine::EKey::Q, engine::EKey::None, engine::EKey::None},
                        engine::EPadButton::LeftShoulder});
    input.DefineButton({InputController::ABILITY_DECOY_BUTTON,
                        {engine::EKey::R, engine::EKey::None, engine::EKey::None},
                        engine::EPadButton::DpadUp});
}
} // namespace

EControlType InputController::ControlType() {
    return engine::Device::UsesTouchControls() ? EControlType::Touch : EControlType::KeyboardMouse;
}

void InputController::Initialize(IScene* scene) {
    engine::CanvasScaler* scaler = nullptr;
    if (auto* driver = dynamic_cast<engine::Component*>(scene))
        scaler = driver->GetObject()->GetComponentInChildren<engine::CanvasScaler>(true);
    if (!scaler) scaler = GetObject()->GetComponentInParent<engine::CanvasScaler>(true);
    m_Settings = InputSettings{};
    m_TouchPad = GetObject()->GetComponentInChildren<TouchPad>(true);
    m_Joystick = GetObject()->GetComponentInChildren<TouchJoystick>(true);
    m_ScaleFactor = 1.0f;
    if (scaler) {
        engine::Vector2 reference = scaler->ReferenceResolution();
        float match = scaler->MatchWidthOrHeight();
        m_ScaleFactor = std::pow(float(engine::Screen::Width()) / reference.x, 1.0f - match) *
                        std::pow(float(engine::Screen::Height()) / reference.y, match);
    }
    TouchJoystick* joystick = m_Joystick;
    TouchPad* pad = m_TouchPad;
    if (pad) {
        pad->Initialize(
            m_Settings.IsLeftHanded ? ESide::Left : ESide::Right,
            [joystick](int finger) { return !joystick || finger != joystick->FingerID(); }, m_ScaleFactor,
            m_Settings.LookSensitivity);
    }
    if (joystick) {
        joystick->Initialize(
            m_Settings.IsLeftHanded ? ESide::Right : ESide::Left,
            [pad](int finger) { return !pad || finger != pad->FingerID(); }, m_ScaleFactor, 0.0f);
    }
    Messages::Send(MessageID::Input::TouchInitialized, this, &m_Settings);
    EControlType type = ControlType();
    engine::Input::Instance().SetMouseAsTouch(type == EControlType::Touch);
    if (joystick) joystick->GetObject()->SetActive(type == EControlType::Touch);
    if (type == EControlType::KeyboardMouse) {
        DefineLookAxes();
        DefineUseButtons();
    }
    m_Director = engine::World::Instance().FindComponent<GameplayDirector>();
    m_Frontend = GetObject()->GetComponent<Frontend>();
    m_IsInitialized = true;
}

void InputController::Deinitialize() {
    engine::Input::Instance().SetCursorLocked(false);
    m_IsInitialized = false;
}

void InputController::OnUpdate() {
    if (ControlType() != EControlType::KeyboardMouse) return;
    // Held while the game runs; a view with buttons or sliders (the pause menu Escape opens, the options, the
    // results) frees it while it is open.
    engine::Input& input = engine::Input::Instance();
    input.SetCursorLocked(m_Director && m_Director->IsGameRunning() && !(m_Frontend && m_Frontend->NeedsPointer()));
    UpdateUseAndTake();
}

void InputController::UpdateUseAndTake() {
    engine::Input& input = engine::Input::Instance();
    Player* player = m_Director && m_Director->IsGameRunning() ? m_Director->GetPlayer() : nullptr;
    auto* scanner = player ? player->GetObject()->GetComponent<InteractiveObjectSensor>() : nullptr;
    InteractiveObject* current = scanner ? scanner->ActiveInteraction() : nullptr;
    // Inside a wardrobe the view is not the player's own: the use key takes it out again.
    IHidingPlace* hiding = player ? player->CurrentHidingPlace() : nullptr;
    if (auto* inside = dynamic_cast<InteractiveObject*>(hiding); inside && player->InObject()) current = inside;
    // Seated in a ride the scanner sees nothing; the key uses the ride, as the HUD's kept button does.
    if (!current && player && player->InObject() && player->InObject()->IsPlayerInside())
        current = dynamic_cast<InteractiveObject*>(player->InObject());
    // The keys are the HUD's use and take buttons when those offer the same thing: the same use, ring, hints and
    // sounds as a finger on them.
    auto* screen = m_Frontend ? dynamic_cast<InGameScreen*>(m_Frontend->ScreenController()) : nullptr;
    HUDInteractionControl* useButton = screen ? screen->InteractionControl() : nullptr;
    if (current && useButton && useButton->Interaction() == current && !m_HeldObject) {
        if (input.GetButtonDown("Use")) useButton->Press();
        if (input.GetButtonUp("Use")) useButton->Release();
        current = nullptr;
    }
    // Letting go, or looking away from the object, starts a held use over.
    if (m_HeldObject && (m_HeldObject != current || !input.GetButton("Use"))) {
        m_HeldObject->StopInteraction();
        m_HeldObject = nullptr;
    }
    if (current && input.GetButtonDown("Use")) {
        if (current->IsProgressiveActivation()) {
            current->StartInteraction(player);
            m_HeldObject = current;
        } else {
            current->Interact(player);
        }
    }
    // Hedges, dark corners and the box have no use of their own: the hide key is the HUD's hide button.
    HUDHideControl* hideButton = screen ? screen->HideControl() : nullptr;
    if (hideButton && hideButton->HidingPlace() && input.GetButtonDown(HIDE_BUTTON)) hideButton->OnButtonClicked();
    auto* pickups = player ? player->GetObject()->GetComponent<PickupSensor>() : nullptr;
    Pickup* pickup = pickups ? pickups->ActivePickup() : nullptr;
    if (!pickup || !input.GetButtonDown("Take")) return;
    HUDPickupControl* takeButton = screen ? screen->PickupControl() : nullptr;
    if (takeButton && takeButton->CurrentPickup() == pickup) {
        takeButton->Press();
    } else {
        player->TakeItem(pickup);
    }
}

engine::Vector2 InputController::GetJoystickMove() const {
    if (ControlType() == EControlType::Touch) return m_Joystick ? m_Joystick->Move() : engine::Vector2(0.0f);
    engine::Input& input = engine::Input::Instance();
    return engine::Vector2(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
}

engine::Vector2 InputController::GetTouchPadMove() const {
    if (ControlType() == EControlType::Touch) return m_TouchPad ? m_TouchPad->Move() : engine::Vector2(0.0f);
    engine::Input& input = engine::Input::Instance();
    return engine::Vector2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
}
