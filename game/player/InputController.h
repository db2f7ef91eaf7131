#pragma once
// The level's source of the player's two analog inputs: a move vector and a look vector, from the joystick and the
// look pad on a touch screen, or from the keys, the mouse and a gamepad's sticks on the desktop. On the desktop the
// mouse is held by the game while it runs and let go whenever a view needs the pointer.
#include "core/BaseBehaviour.h"
#include "core/EControlType.h"
#include "player/InputSettings.h"
#include "scenes/ISceneObject.h"

class Frontend;
class GameplayDirector;
class TouchJoystick;
class TouchPad;

class InputController : public BaseBehaviour, public ISceneObject {
public:
    // Look axes per unit: the mouse per pixel moved in a frame, the right stick at full deflection.
    static constexpr float MOUSE_LOOK_SCALE = 1.0f;
    static constexpr float STICK_LOOK_SCALE = 12.0f;
    // The desktop buttons that press the HUD's ability buttons.
    static constexpr const char* ABILITY_SCAN_BUTTON = "AbilityScan";
    static constexpr const char* ABILITY_DECOY_BUTTON = "AbilityDecoy";
    // The desktop button that presses the HUD's hide button.
    static constexpr const char* HIDE_BUTTON = "Hide";

    // Touch on a touch screen (or when asked for on the desktop), else the keyboard and the mouse.
    static EControlType ControlType();

    void Initialize(IScene* scene) override;
    void Deinitialize() override;
    void Start(IScene* /*scene*/) override {}
    bool IsReadyForActivation() const override { return m_IsInitialized; }

    engine::Vector2 GetJoystickMove() const;
    engine::Vector2 GetTouchPadMove() const;
    TouchPad* GetTouchPad() const { return m_TouchPad; }
    TouchJoystick* Joystick() const { return m_Joystick; }
    const InputSettings& Settings() const { return m_Settings; }

    // While the game runs the desktop cursor is locked to the view; views that need the pointer release it. On
    // the desktop "Use" uses the object in view (held for objects that need holding) and "Take" takes the pickup.
    void OnUpdate() override;

private:
    void UpdateUseAndTake();

    InputSettings m_Settings;
    bool m_IsInitialized = false;
    TouchPad* m_TouchPad = nullptr;
    TouchJoystick* m_Joystick = nullptr;
    float m_ScaleFactor = 1.0f;
    GameplayDirector* m_Director = nullptr;
    Frontend* m_Frontend = nullptr; // the level's GUI: its open views may need the pointer
};
