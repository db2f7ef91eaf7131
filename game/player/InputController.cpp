/*
 * Gives the player one move vector and one look vector, from the touch controls or from the
 * engine's input axes, depending on the device. Initialize wires and scales the touch controls
 * and, on the desktop, sets up the look axes and buttons. Desktop updates then hold or free the
 * cursor and pass key presses to the HUD's own buttons, while on touch devices an update does
 * nothing.
 */
#include "player/InputController.h"

#include <cmath>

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
#include "player/Player.h"
#include "player/TouchJoystick.h"
#include "player/TouchPad.h"
#include "scenes/IScene.h"

REGISTER_COMPONENT(InputController);

namespace {
// The look axes as the player's look expects them: degrees follow pixels and stick deflection.
void DefineLookAxes() {
    engine::Input& input = engine::Input::Instance();
    for (const char* name : {"Mouse X", "Mouse Y"}) {
        if (const engine::AxisSettings* existing = input.FindAxisSettings(name)) {
            // Works on a copy so that the axis keeps its other settings and only the two scales
            // change. An axis that is not defined is skipped.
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
    // The names "Use" and "Take" are repeated as plain strings in UpdateUseAndTake, so both places
    // have to change together.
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
    // The scene's own scaler comes first, and one above this object is the fallback. A null scene,
    // or one that is not a component, casts to null and goes to the fallback too.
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
        // Blends the two screen ratios by the scaler's match value: 0 uses width alone, 1 height
        // alone. A screen 4 times the reference width and exactly its height, with match 0.5,
        // gives 2 * 1 = 2. Without a scaler the factor stays 1.
        m_ScaleFactor = std::pow(float(engine::Screen::Width()) / reference.x, 1.0f - match) *
                        std::pow(float(engine::Screen::Height()) / reference.y, match);
    }
    TouchJoystick* joystick = m_Joystick;
    TouchPad* pad = m_TouchPad;
    if (pad) {
        // Pad and joystick take opposite sides, swapped for left-handed players. Each gets a test
        // that is false for the finger the other one holds, so that one finger does not both walk
        // and look. The tests keep plain pointers, so neither control may be destroyed while the
        // other can still call its test.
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
    // Sent after both controls are set up. It carries the address of the member itself, so a
    // receiver that keeps it depends on this component staying alive.
    Messages::Send(MessageID::Input::TouchInitialized, this, &m_Settings);
    EControlType type = ControlType();
    // On the desktop the mouse has to remain a mouse, because the look is read from its axes; the
    // joystick is switched off there as well.
    engine::Input::Instance().SetMouseAsTouch(type == EControlType::Touch);
    if (joystick) joystick->GetObject()->SetActive(type == EControlType::Touch);
    if (type == EControlType::KeyboardMouse) {
        DefineLookAxes();
        DefineUseButtons();
    }
    // Either lookup may come back null: without a director the game counts as not running and the
    // cursor stays free, and without a frontend there is no screen for the keys to work on.
    m_Director = engine::World::Instance().FindComponent<GameplayDirector>();
    m_Frontend = GetObject()->GetComponent<Frontend>();
    m_IsInitialized = true;
}

void InputController::Deinitialize() {
    // The lock belongs to the shared engine input, so it would otherwise outlast this controller.
    engine::Input::Instance().SetCursorLocked(false);
    m_IsInitialized = false;
}

void InputController::OnUpdate() {
    if (ControlType() != EControlType::KeyboardMouse) return;
    // Held while the game runs; a view with buttons or sliders (the pause menu Escape opens, the options, the
    // results) frees it while it is open.
    engine::Input& input = engine::Input::Instance();
    // This also gates the view: the player's look ignores the mouse while the cursor is not
    // locked.
    input.SetCursorLocked(m_Director && m_Director->IsGameRunning() && !(m_Frontend && m_Frontend->NeedsPointer()));
    UpdateUseAndTake();
}

void InputController::UpdateUseAndTake() {
    // The keys are the HUD's use, take and hide buttons: the same use, ring, hints and sounds as a finger on them,
    // on what those buttons offer (the object in view, or the wardrobe or ride the player is inside).
    auto* screen = m_Frontend ? dynamic_cast<InGameScreen*>(m_Frontend->ScreenController()) : nullptr;
    // The cast gives null while a screen other than the in-game one is up, so the keys do nothing
    // there.
    if (!screen || !m_Director || !m_Director->IsGameRunning()) return;
    engine::Input& input = engine::Input::Instance();
    HUDInteractionControl* useButton = screen->InteractionControl();
    if (useButton && useButton->Interaction()) {
        // Use passes on both press and release, so holding the key works like holding a finger on
        // the button. Hide and take act on the key going down alone.
        if (input.GetButtonDown("Use")) useButton->Press();
        if (input.GetButtonUp("Use")) useButton->Release();
    }
    HUDHideControl* hideButton = screen->HideControl();
    // Needs a hiding place on offer; without one the key is ignored, just as use needs an
    // interaction and take needs a pickup.
    if (hideButton && hideButton->HidingPlace() && input.GetButtonDown(HIDE_BUTTON)) hideButton->OnButtonClicked();
    HUDPickupControl* takeButton = screen->PickupControl();
    if (takeButton && takeButton->CurrentPickup() && input.GetButtonDown("Take")) takeButton->Press();
}

engine::Vector2 InputController::GetJoystickMove() const {
    // A missing joystick reads as no movement, so callers need no check of their own; the look pad
    // below follows the same rule.
    if (ControlType() == EControlType::Touch) return m_Joystick ? m_Joystick->Move() : engine::Vector2(0.0f);
    engine::Input& input = engine::Input::Instance();
    return engine::Vector2(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
}

engine::Vector2 InputController::GetTouchPadMove() const {
    if (ControlType() == EControlType::Touch) return m_TouchPad ? m_TouchPad->Move() : engine::Vector2(0.0f);
    engine::Input& input = engine::Input::Instance();
    // These are the axes whose scales DefineLookAxes sets, so a change there alters how fast the
    // view turns for the same sensitivity.
    return engine::Vector2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
}
