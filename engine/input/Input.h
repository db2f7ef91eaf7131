#pragma once
// The player's input for this frame: the fingers on the screen, the keyboard, the mouse and a gamepad, and the named
// axes and buttons the game reads ("Horizontal", "Mouse X", "Crouch", ...). Platform events, injected input (tests,
// demos) and replayed input files all go the same way, so a recording replays to the same frames.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class InputRecorder;
class InputScript;

// A named axis: keys (and d-pad buttons) for the two directions, a stick axis and a mouse axis.
struct AxisSettings {
    std::string Name;
    std::array<EKey, 2> NegativeKeys{EKey::None, EKey::None};
    std::array<EKey, 2> PositiveKeys{EKey::None, EKey::None};
    EPadButton NegativePad = EPadButton::None;
    EPadButton PositivePad = EPadButton::None;
    int Stick = -1;           // EStick, or -1 for none
    int StickAxis = 0;        // 0 x, 1 y (up is positive)
    float StickScale = 1.0f;  // value at full deflection
    float DeadZone = 0.19f;   // of the stick's deflection, 0..1
    int MouseAxis = -1;       // 0 x, 1 y (up is positive), or -1 for none
    float MouseScale = 0.1f;  // per px of mouse movement in the frame
    float Sensitivity = 3.0f; // units/s towards a pressed key's value
    float Gravity = 3.0f;     // units/s back to 0 once the keys are released
    bool Snap = true;         // the opposite key jumps through 0 at once
};

// A named button: any of its keys, its gamepad button or an injected press.
struct ButtonSettings {
    std::string Name;
    std::array<EKey, 3> Keys{EKey::None, EKey::None, EKey::None};
    EPadButton Pad = EPadButton::None;
};

class Input : public Service {
public:
    static constexpr int MAX_FINGERS = 16;

    // The one input service; it joins the frame loop on first use.
    static Input& Instance();
    ~Input() override;

    // Fingers of this frame, ordered by finger id. The mouse stands in for one finger while its left button is held
    // (unless switched off, or while the cursor is locked).
    int TouchCount() const { return int(m_Touches.size()); }
    const Touch& GetTouch(int index) const { return m_Touches[size_t(index)]; }
    std::span<const Touch> Touches() const { return m_Touches; }
    bool MouseAsTouch() const { return m_MouseAsTouch; }
    void SetMouseAsTouch(bool on) { m_MouseAsTouch = on; }
    // The finger id of the mouse in this frame's list (its Ended frame included), or -1.
    int MouseFingerId() const;

    bool GetKey(EKey key) const { return Held(m_Keys, int(key)); }
    bool GetKeyDown(EKey key) const { return Pressed(m_Keys, m_PrevKeys, int(key)); }
    bool GetKeyUp(EKey key) const { return Released(m_Keys, m_PrevKeys, int(key)); }

    Vector2 MousePosition() const { return m_MousePosition; } // px, y up
    Vector2 MouseDelta() const { return m_MouseDelta; }       // px moved in this frame, y up
    bool HasMouse() const { return m_HasMouse; }              // the mouse has moved over the window
    float MouseWheel() const { return m_MouseWheel; }         // notches turned in this frame, away from the player > 0
    bool GetMouseButton(EMouseButton b) const { return Held(m_Mouse, int(b)); }
    bool GetMouseButtonDown(EMouseButton b) const { return Pressed(m_Mouse, m_PrevMouse, int(b)); }
    bool GetMouseButtonUp(EMouseButton b) const { return Released(m_Mouse, m_PrevMouse, int(b)); }

    bool GetPadButton(EPadButton b) const { return b != EPadButton::None && Held(m_Pad, int(b)); }
    bool GetPadButtonDown(EPadButton b) const { return b != EPadButton::None && Pressed(m_Pad, m_PrevPad, int(b)); }
    bool GetPadButtonUp(EPadButton b) const { return b != EPadButton::None && Released(m_Pad, m_PrevPad, int(b)); }
    Vector2 Stick(EStick stick) const { return m_Sticks[size_t(stick)]; } // -1..1 each, up positive

    // Named axes: smoothed for keys, -1..1 for keys and sticks (mouse axes are unbounded). 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    // The settings of a named axis, or none.
    const AxisSettings* FindAxisSettings(std::string_view name) const;
    // The same without smoothing: keys give -1, 0 or 1.
    float GetAxisRaw(std::string_view name) const;
    // Adds an axis or replaces the one of the same name.
    void DefineAxis(const AxisSettings& settings);

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void DefineButton(const ButtonSettings& settings);

    // A locked cursor is hidden and only reports movement (first-person look with the mouse).
    void SetCursorLocked(bool locked);
    bool IsCursorLocked() const { return m_CursorLocked; }

    // Injected input takes effect at the next frame, exactly as platform events do. `finger` is the caller's own
    // number for a finger; the finger id in the touch list is assigned as for a real finger.
    void InjectTouchDown(int finger, Vector2 position);
    void InjectTouchMove(int finger, Vector2 position);
    void InjectTouchUp(int finger);
    void InjectKey(EKey key, bool down);
    // Moves the mouse to `position`; `delta` is the movement reported with it (in a locked cursor's mode they
    // differ).
    void InjectMouseMove(Vector2 position, Vector2 delta);
    void InjectMouseMove(Vector2 position) { InjectMouseMove(position, position - m_PendingMouse); }
    void InjectMouseButton(EMouseButton button, bool down);
    void InjectMouseWheel(float notches);
    void InjectPadButton(EPadButton button, bool down);
    void InjectStick(EStick stick, Vector2 value);
    // A value added to the axis until it is injected again (0 removes it).
    void InjectAxis(std::string_view name, float value);
    void InjectButton(std::string_view name, bool down);
    // A finger tap on a point: down at the next frame, up at the one after.
    void InjectTap(Vector2 position);
    // Forgets every finger, key, button, injected value, script and recording, and restores the default axes and
    // buttons (tests).
    void Reset();

    // Replays an input file from the next frame on; false (with one log line) when it cannot be read. Bad lines are
    // reported with their line number and skipped.
    bool PlayFile(const std::string& path);
    // Replays a script read before (none stops the replay).
    void Play(std::unique_ptr<InputScript> script);
    void PlayText(std::string_view text, std::string_view sourceName);
    bool IsPlaying() const;
    // Records everything from the next frame on into an input file, written when the recording stops.
    void StartRecording(const std::string& path);
    bool IsRecording() const { return m_Recorder != nullptr; }
    // Writes the file; false (with one log line) when it cannot be written.
    bool StopRecording();
    // Frames since the input service began.
    unsigned FrameIndex() const { return m_Frame; }

    void OnEvent(const SDL_Event& event) override;
    void OnFocusChanged(bool focused) override;
    void BeginFrame() override;
    int Order() const override { return -100; }

private:
    friend class InputScript;

    enum class ESource : uint8_t { Device, Injected, Mouse, Tap };
    struct FingerKey {
        ESource Source = ESource::Device;
        long long A = 0, B = 0;
        bool operator==(const FingerKey&) const = default;
    };
    struct Finger {
        bool Used = false;     // the slot holds a finger (down, or listed once more as ended)
        bool Began = false;    // went down since the last frame
        bool Released = false; // went up since the last frame (listed as Ended next)
        bool Canceled = false; // the game lost the focus
        bool Finished = false; // its end was listed this frame: the slot is free at the next
        FingerKey Key;
        Vector2 Position{0.0f};
        Vector2 ListedPosition{0.0f}; // where the last frame listed it
    };
    struct AxisState {
        AxisSettings Settings;
        float Smoothed = 0.0f;
        float Value = 0.0f;
        float Raw = 0.0f;
        float Injected = 0.0f;
    };
    struct ButtonState {
        ButtonSettings Settings;
        bool Held = false, WasHeld = false, Injected = false;
    };
    template <size_t N> static bool Held(const std::array<bool, N>& now, int i) {
        return i >= 0 && size_t(i) < N && now[size_t(i)];
    }
    template <size_t N> static bool Pressed(const std::array<bool, N>& now, const std::array<bool, N>& prev, int i) {
        return i >= 0 && size_t(i) < N && now[size_t(i)] && !prev[size_t(i)];
    }
    template <size_t N> static bool Released(const std::array<bool, N>& now, const std::array<bool, N>& prev, int i) {
        return i >= 0 && size_t(i) < N && !now[size_t(i)] && prev[size_t(i)];
    }

    Input();
    void DefaultBindings();
    // Every source of input ends in these, which is where the recorder listens.
    void FingerDown(const FingerKey& key, Vector2 position);
    void FingerMove(const FingerKey& key, Vector2 position);
    void FingerUp(const FingerKey& key);
    void KeyEvent(int key, bool down);
    void MouseMove(Vector2 position, Vector2 delta);
    void MouseButton(int button, bool down);
    void PadButton(int button, bool down);
    void StickEvent(int stick, Vector2 value);
    void AxisEvent(std::string_view name, float value);
    void ButtonEvent(std::string_view name, bool down);
    void FocusEvent(bool focused);
    Finger* FindFinger(const FingerKey& key);
    void BuildTouches();
    void UpdateAxes(float dt);
    AxisState* FindAxis(std::string_view name);
    const AxisState* FindAxis(std::string_view name) const;
    const ButtonState* FindButton(std::string_view name) const;
    Vector2 WindowToScreen(float x, float y) const;

    std::array<Finger, MAX_FINGERS> m_Fingers{};
    std::vector<Touch> m_Touches;
    bool m_MouseAsTouch = true;
    long long m_NextTap = 0;
    std::vector<FingerKey> m_TapsToRelease;

    // Held = down now or pressed since the last frame (a tap shorter than a frame still counts once).
    std::array<bool, KEY_COUNT> m_KeysDown{}, m_KeysPressed{}, m_Keys{}, m_PrevKeys{};
    std::array<bool, MOUSE_BUTTON_COUNT> m_MouseDown{}, m_MousePressed{}, m_Mouse{}, m_PrevMouse{};
    std::array<bool, PAD_BUTTON_COUNT> m_PadDown{}, m_PadPressed{}, m_Pad{}, m_PrevPad{};
    std::array<Vector2, STICK_COUNT> m_Sticks{};
    Vector2 m_PendingMouse{0.0f};      // px, y up
    Vector2 m_PendingMouseDelta{0.0f}; // px since the last frame
    Vector2 m_MousePosition{0.0f};
    Vector2 m_MouseDelta{0.0f};
    float m_MouseWheel = 0.0f, m_PendingMouseWheel = 0.0f; // notches
    bool m_HasMouse = false;
    bool m_CursorLocked = false;

    std::vector<AxisState> m_Axes;
    std::vector<ButtonState> m_Buttons;
    std::vector<void*> m_Controllers; // open gamepads

    unsigned m_Frame = 0;
    std::unique_ptr<InputScript> m_Script;
    std::unique_ptr<InputRecorder> m_Recorder;
};

} // namespace engine
