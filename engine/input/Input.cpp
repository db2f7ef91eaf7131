/*
 * Turns device events, injected input and scripts into a state that stays the same for a whole
 * frame. Between frames the event methods only collect: what is down now, what was pressed at
 * least once, and summed mouse movement. BeginFrame then copies this into the values for the
 * frame, builds the touch list and updates axes and buttons, so events for a frame must arrive
 * before it. Real and injected input share the same event methods, which also write to the
 * recorder when one is running, stamped with m_Frame.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace engine {

namespace {
// Keeps the sign of the winner, and on a tie the earlier argument wins: (0.5, -0.8, 0) gives -0.8,
// and (1, -1, 0) gives 1.
float LargestMagnitude(float a, float b, float c) {
    float best = a;
    if (std::fabs(b) > std::fabs(best)) best = b;
    if (std::fabs(c) > std::fabs(best)) best = c;
    return best;
}

// Lands exactly on the target once it is within maxDelta, so the value cannot overshoot and swing
// around it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

const char* DownUp(bool down) {
    return down ? "down" : "up";
}
} // namespace

Input& Input::Instance() {
    // Lives as long as the process, like the frame loop that calls it.
    static Input* input = [] {
        // The lambda runs on the first call only, so the object is created and registered as a
        // service once.
        auto* i = new Input();
        Service::Add(i);
        return i;
    }();
    return *input;
}

Input::Input() {
    m_Touches.reserve(MAX_FINGERS);
    m_TapsToRelease.reserve(MAX_FINGERS);
    DefaultBindings();
}

// Defined here, where InputScript and InputRecorder are complete types, as the owning pointers
// need to delete them.
Input::~Input() = default;

// Starts by clearing both lists, so axes and buttons defined by the game are lost here, along with
// their current values.
void Input::DefaultBindings() {
    m_Axes.clear();
    m_Buttons.clear();
    AxisSettings horizontal;
    horizontal.Name = "Horizontal";
    horizontal.NegativeKeys = {EKey::A, EKey::Left};
    horizontal.PositiveKeys = {EKey::D, EKey::Right};
    horizontal.NegativePad = EPadButton::DpadLeft;
    horizontal.PositivePad = EPadButton::DpadRight;
    horizontal.Stick = int(EStick::Left);
    horizontal.StickAxis = 0;
    DefineAxis(horizontal);
    // Starts as a copy of the horizontal axis, which keeps the left stick; only the fields that
    // differ are set.
    AxisSettings vertical = horizontal;
    vertical.Name = "Vertical";
    vertical.NegativeKeys = {EKey::S, EKey::Down};
    vertical.PositiveKeys = {EKey::W, EKey::Up};
    vertical.NegativePad = EPadButton::DpadDown;
    vertical.PositivePad = EPadButton::DpadUp;
    vertical.StickAxis = 1;
    DefineAxis(vertical);
    AxisSettings mouseX;
    mouseX.Name = "Mouse X";
    mouseX.MouseAxis = 0;
    mouseX.Stick = int(EStick::Right);
    mouseX.StickAxis = 0;
    DefineAxis(mouseX);
    AxisSettings mouseY = mouseX;
    mouseY.Name = "Mouse Y";
    mouseY.MouseAxis = 1;
    mouseY.StickAxis = 1;
    DefineAxis(mouseY);

    DefineButton({"Crouch", {EKey::C, EKey::None, EKey::None}, EPadButton::RightStick});
    DefineButton({"Cancel", {EKey::Escape, EKey::None, EKey::None}, EPadButton::B});
    DefineButton({"Submit", {EKey::Return, EKey::KeypadEnter, EKey::Space}, EPadButton::A});
    // Shares Escape with "Cancel", so one press of that key sets both buttons.
    DefineButton({"Pause", {EKey::Escape, EKey::None, EKey::None}, EPadButton::Start});
    DefineButton({"WeaponShoot", {EKey::LeftCtrl, EKey::None, EKey::None}, EPadButton::RightShoulder});
}

// The pointer leads into m_Axes, so defining another axis can make it invalid; it should not be
// kept.
const AxisSettings* Input::FindAxisSettings(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis ? &axis->Settings : nullptr;
}

void Input::DefineAxis(const AxisSettings& settings) {
    if (AxisState* existing = FindAxis(settings.Name)) {
        // Only the settings are replaced. The smoothed and injected values carry on, so an axis
        // can be rebound while in use.
        existing->Settings = settings;
        return;
    }
    m_Axes.push_back(AxisState{settings});
}

void Input::DefineButton(const ButtonSettings& settings) {
    for (ButtonState& b : m_Buttons) {
        if (b.Settings.Name == settings.Name) {
            b.Settings = settings;
            return;
        }
    }
    m_Buttons.push_back(ButtonState{settings});
}

Input::AxisState* Input::FindAxis(std::string_view name) {
    for (AxisState& a : m_Axes) {
        if (a.Settings.Name == name) return &a;
    }
    return nullptr;
}

const Input::AxisState* Input::FindAxis(std::string_view name) const {
    for (const AxisState& a : m_Axes) {
        if (a.Settings.Name == name) return &a;
    }
    return nullptr;
}

const Input::ButtonState* Input::FindButton(std::string_view name) const {
    for (const ButtonState& b : m_Buttons) {
        if (b.Settings.Name == name) return &b;
    }
    return nullptr;
}

float Input::GetAxis(std::string_view name) const {
    const AxisState* a = FindAxis(name);
    return a ? a->Value : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
    const AxisState* a = FindAxis(name);
    return a ? a->Raw : 0.0f;
}

bool Input::GetButton(std::string_view name) const {
    const ButtonState* b = FindButton(name);
    return b && b->Held;
}

// True for just the one frame in which the button became held, because BeginFrame moves Held into
// WasHeld each time.
bool Input::GetButtonDown(std::string_view name) const {
    const ButtonState* b = FindButton(name);
    return b && b->Held && !b->WasHeld;
}

bool Input::GetButtonUp(std::string_view name) const {
    const ButtonState* b = FindButton(name);
    return b && !b->Held && b->WasHeld;
}

// A touch's FingerId is its index in m_Fingers, which leads back to the key that tells where it
// came from. Gives -1 when no listed touch comes from the mouse.
int Input::MouseFingerId() const {
    for (const Touch& t : m_Touches) {
        if (m_Fingers[size_t(t.FingerId)].Key.Source == ESource::Mouse) return t.FingerId;
    }
    return -1;
}

void Input::SetCursorLocked(bool locked) {
    if (m_CursorLocked == locked) return;
    m_CursorLocked = locked;
    // Ends the touch made by the mouse, as MouseButton starts no new one while the cursor is
    // locked.
    if (locked) FingerUp(FingerKey{ESource::Mouse});
    // Without SDL video only the flag changes, so locking also works when there is no window.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// --- the single way in -------------------------------------------------------------------------------------------

Input::Finger* Input::FindFinger(const FingerKey& key) {
    for (Finger& f : m_Fingers) {
        // Fingers that are released or canceled but not yet listed as ended are passed over, so
        // the same key can go down again at once and gets a slot of its own.
        if (f.Used && !f.Released && !f.Canceled && f.Key == key) return &f;
    }
    return nullptr;
}

// Puts a new finger into the first free slot; the slot index becomes its FingerId. A key that is
// already down only moves. When all slots are taken the finger is dropped, and its later moves and
// release find nothing and do nothing.
void Input::FingerDown(const FingerKey& key, Vector2 position) {
    if (FindFinger(key)) {
        FingerMove(key, position);
        return;
    }
    for (size_t i = 0; i < m_Fingers.size(); ++i) {
        Finger& f = m_Fingers[i];
        // A slot whose end was listed in the last frame is free again.
        if (f.Used && !f.Finished) continue;
        f = Finger{};
        f.Used = true;
        f.Began = true;
        f.Key = key;
        f.Position = position;
        f.ListedPosition = position;
        // The mouse finger is not recorded as a touch, because the mouse events that create it are
        // recorded themselves and would create it again on playback. Nine significant digits are
        // enough to restore a float exactly.
        if (m_Recorder && key.Source != ESource::Mouse) {
            m_Recorder->Printf(m_Frame, "touch down %d %.9g %.9g", int(i), position.x, position.y);
        }
        return;
    }
}

void Input::FingerMove(const FingerKey& key, Vector2 position) {
    Finger* f = FindFinger(key);
    if (!f) return;
    f->Position = position;
    if (m_Recorder && key.Source != ESource::Mouse) {
        // Subtracting the start of the array gives the slot index, the same number that "touch
        // down" recorded.
        m_Recorder->Printf(m_Frame, "touch move %d %.9g %.9g", int(f - m_Fingers.data()), position.x, position.y);
    }
}

void Input::FingerUp(const FingerKey& key) {
    Finger* f = FindFinger(key);
    if (!f) return;
    // Only marks the finger; BuildTouches lists the end and frees the slot later.
    f->Released = true;
    if (m_Recorder && key.Source != ESource::Mouse)
        m_Recorder->Printf(m_Frame, "touch up %d", int(f - m_Fingers.data()));
}

void Input::KeyEvent(int key, bool down) {
    if (key <= 0 || key >= KEY_COUNT) return;
    m_KeysDown[size_t(key)] = down;
    // Stays set even if the key goes up before the next BeginFrame, so a quick tap is not lost.
    if (down) m_KeysPressed[size_t(key)] = true;
    if (m_Recorder) {
        std::string_view name = NameOf(EKey(key));
        if (name.empty()) {
            m_Recorder->Printf(m_Frame, "key %s %d", DownUp(down), key);
        } else {
            m_Recorder->Printf(m_Frame, "key %s %.*s", DownUp(down), int(name.size()), name.data());
        }
    }
}

void Input::MouseMove(Vector2 position, Vector2 delta) {
    m_PendingMouse = position;
    // Movements add up until BeginFrame takes them, while the position is simply the latest:
    // deltas of 3 and 4 in one frame give 7.
    m_PendingMouseDelta += delta;
    m_HasMouse = true;
    if (m_Recorder) {
        m_Recorder->Printf(m_Frame, "mouse move %.9g %.9g %.9g %.9g", position.x, position.y, delta.x, delta.y);
    }
    FingerMove(FingerKey{ESource::Mouse}, position);
}

void Input::MouseButton(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
    m_MouseDown[size_t(button)] = down;
    if (down) m_MousePressed[size_t(button)] = true;
    if (m_Recorder) {
        std::string_view name = NameOf(EMouseButton(button));
        m_Recorder->Printf(m_Frame, "mouse %s %.*s", DownUp(down), int(name.size()), name.data());
    }
    if (button != int(EMouseButton::Left)) return;
    // The conditions apply only to the press. A release is passed on regardless, so a finger that
    // is already down still ends if m_MouseAsTouch was turned off meanwhile; with no finger down,
    // FingerUp does nothing.
    if (down && m_MouseAsTouch && !m_CursorLocked) {
        FingerDown(FingerKey{ESource::Mouse}, m_PendingMouse);
    } else if (!down) {
        FingerUp(FingerKey{ESource::Mouse});
    }
}

void Input::PadButton(int button, bool down) {
    if (button < 0 || button >= PAD_BUTTON_COUNT) return;
    m_PadDown[size_t(button)] = down;
    if (down) m_PadPressed[size_t(button)] = true;
    if (m_Recorder) {
        std::string_view name = NameOf(EPadButton(button));
        m_Recorder->Printf(m_Frame, "pad %s %.*s", DownUp(down), int(name.size()), name.data());
    }
}

// Limits both parts to -1..1 and ignores an unchanged value, which keeps repeated reports out of
// the recording.
void Input::StickEvent(int stick, Vector2 value) {
    if (stick < 0 || stick >= STICK_COUNT) return;
    value = glm::clamp(value, Vector2(-1.0f), Vector2(1.0f));
    if (m_Sticks[size_t(stick)] == value) return;
    m_Sticks[size_t(stick)] = value;
    if (m_Recorder) {
        std::string_view name = NameOf(EStick(stick));
        m_Recorder->Printf(m_Frame, "stick %.*s %.9g %.9g", int(name.size()), name.data(), value.x, value.y);
    }
}

// The injected value stays until another one replaces it, and competes with keys and stick in
// UpdateAxes. Unknown names are ignored and not recorded.
void Input::AxisEvent(std::string_view name, float value) {
    AxisState* a = FindAxis(name);
    if (!a) return;
    a->Injected = value;
    if (m_Recorder) m_Recorder->Printf(m_Frame, "axis %.*s %.9g", int(name.size()), name.data(), value);
}

void Input::ButtonEvent(std::string_view name, bool down) {
    for (ButtonState& b : m_Buttons) {
        if (b.Settings.Name != name) continue;
        b.Injected = down;
        if (m_Recorder) m_Recorder->Printf(m_Frame, "button %s %.*s", DownUp(down), int(name.size()), name.data());
        return;
    }
}

void Input::FocusEvent(bool focused) {
    if (m_Recorder) m_Recorder->Printf(m_Frame, "focus %s", focused ? "gained" : "lost");
    if (focused) return;
    // Nothing stays held while the game is in the background: fingers are canceled, keys and buttons let go.
    for (Finger& f : m_Fingers) {
        // Fingers already released are left out, so they still end as Ended rather than Canceled.
        if (f.Used && !f.Released) f.Canceled = true;
    }
    m_KeysDown.fill(false);
    m_MouseDown.fill(false);
    m_PadDown.fill(false);
    m_Sticks.fill(Vector2(0.0f));
    for (ButtonState& b : m_Buttons)
        b.Injected = false;
}

// --- public injection --------------------------------------------------------------------------------------------

void Input::InjectTouchDown(int finger, Vector2 position) {
    FingerDown(FingerKey{ESource::Injected, finger}, position);
}
void Input::InjectTouchMove(int finger, Vector2 position) {
    FingerMove(FingerKey{ESource::Injected, finger}, position);
}
void Input::InjectTouchUp(int finger) {
    FingerUp(FingerKey{ESource::Injected, finger});
}
void Input::InjectKey(EKey key, bool down) {
    KeyEvent(int(key), down);
}
void Input::InjectMouseMove(Vector2 position, Vector2 delta) {
    MouseMove(position, delta);
}
void Input::InjectMouseButton(EMouseButton button, bool down) {
    MouseButton(int(button), down);
}
void Input::InjectMouseWheel(float notches) {
    m_PendingMouseWheel += notches;
}
void Input::InjectPadButton(EPadButton button, bool down) {
    PadButton(int(button), down);
}
void Input::InjectStick(EStick stick, Vector2 value) {
    StickEvent(int(stick), value);
}
void Input::InjectAxis(std::string_view name, float value) {
    AxisEvent(name, value);
}
void Input::InjectButton(std::string_view name, bool down) {
    ButtonEvent(name, down);
}

// Each tap gets a fresh number as its key, so several taps in one frame are separate fingers.
// BeginFrame releases them after it has listed their start.
void Input::InjectTap(Vector2 position) {
    FingerKey key{ESource::Tap, ++m_NextTap};
    FingerDown(key, position);
    // Stays within the capacity reserved in the constructor, so this never allocates.
    if (m_TapsToRelease.size() < m_TapsToRelease.capacity()) m_TapsToRelease.push_back(key);
}

// Brings state, bindings, script and recorder back to the start, but leaves m_Frame, m_NextTap and
// the opened controllers as they are.
void Input::Reset() {
    m_Fingers.fill(Finger{});
    m_Touches.clear();
    m_TapsToRelease.clear();
    m_MouseAsTouch = true;
    m_KeysDown.fill(false);
    m_KeysPressed.fill(false);
    m_Keys.fill(false);
    m_PrevKeys.fill(false);
    m_MouseDown.fill(false);
    m_MousePressed.fill(false);
    m_Mouse.fill(false);
    m_PrevMouse.fill(false);
    m_PadDown.fill(false);
    m_PadPressed.fill(false);
    m_Pad.fill(false);
    m_PrevPad.fill(false);
    m_Sticks.fill(Vector2(0.0f));
    m_PendingMouse = m_PendingMouseDelta = m_MousePosition = m_MouseDelta = Vector2(0.0f);
    m_MouseWheel = m_PendingMouseWheel = 0.0f;
    m_HasMouse = false;
    SetCursorLocked(false);
    DefaultBindings();
    m_Script.reset();
    m_Recorder.reset();
}

// --- scripts and recordings --------------------------------------------------------------------------------------

bool Input::PlayFile(const std::string& path) {
    std::unique_ptr<InputScript> script = InputScript::Load(path);
    // A failed load returns before Play, so a script that is already running goes on.
    if (!script) return false;
    Play(std::move(script));
    return true;
}

// Replaces the running script; a null pointer just stops it. Start receives the current frame
// number, the same count that Apply gets in BeginFrame.
void Input::Play(std::unique_ptr<InputScript> script) {
    m_Script = std::move(script);
    if (m_Script) m_Script->Start(m_Frame);
}

void Input::PlayText(std::string_view text, std::string_view sourceName) {
    Play(InputScript::Parse(text, sourceName));
}

bool Input::IsPlaying() const {
    return m_Script && !m_Script->Finished();
}

void Input::StartRecording(const std::string& path) {
    // Events are stamped with m_Frame, which is the number the next BeginFrame passes to a script,
    // because the counter goes up at the end of BeginFrame.
    m_Recorder = std::make_unique<InputRecorder>(path, m_Frame);
}

bool Input::StopRecording() {
    if (!m_Recorder) return false;
    bool written = m_Recorder->Write();
    m_Recorder.reset();
    return written;
}

// --- the frame ---------------------------------------------------------------------------------------------------

Vector2 Input::WindowToScreen(float x, float y) const {
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* window = Screen::Window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = float(Screen::Width()) / float(w);
            sy = float(Screen::Height()) / float(h);
        }
    }
    return Vector2(x * sx, float(Screen::Height()) - y * sy);
}

void Input::OnEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        FingerKey key{ESource::Device, (long long)event.tfinger.touchId, (long long)event.tfinger.fingerId};
        // SDL gives finger positions as 0..1 from the top left. On a 1000x500 screen, (0.25, 0.2)
        // becomes (250, 400).
        Vector2 p(event.tfinger.x * float(Screen::Width()), (1.0f - event.tfinger.y) * float(Screen::Height()));
        if (event.type == SDL_FINGERDOWN) FingerDown(key, p);
        if (event.type == SDL_FINGERMOTION) FingerMove(key, p);
        if (event.type == SDL_FINGERUP) FingerUp(key);
        break;
    }
    case SDL_MOUSEMOTION:
        // Touch screens also send mouse events of their own; the fingers already tell.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Movement needs the scale and the flip but not the offset, so the converted origin is
        // subtracted. At scale 2, a yrel of 5 becomes -10.
        MouseMove(WindowToScreen(float(event.motion.x), float(event.motion.y)),
                  WindowToScreen(float(event.motion.xrel), float(event.motion.yrel)) - WindowToScreen(0.0f, 0.0f));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // Other buttons become -1, which MouseButton rejects.
        int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                     : event.button.button == SDL_BUTTON_RIGHT  ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
        // The position has to be set first, since MouseButton starts the finger at m_PendingMouse.
        // The delta is zero because motion events report the movement.
        MouseMove(WindowToScreen(float(event.button.x), float(event.button.y)), Vector2(0.0f));
        MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        m_PendingMouseWheel += float(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats of a held key carry no new state and would only add more "down" lines to a
        // recording.
        if (event.key.repeat) break;
        KeyEvent(int(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) m_Controllers.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < m_Controllers.size(); ++i) {
            auto* pad = static_cast<SDL_GameController*>(m_Controllers[i]);
            // For this event SDL passes the instance id, while the event for an added device
            // carries a device index; hence the comparison through the joystick.
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which) continue;
            SDL_GameControllerClose(pad);
            m_Controllers.erase(m_Controllers.begin() + long(i));
            // A pad that is gone sends no more releases, so its buttons and sticks are let go
            // here. PadButton and StickEvent do it, so the recording contains it too.
            for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
                if (m_PadDown[size_t(b)]) PadButton(b, false);
            }
            StickEvent(0, Vector2(0.0f));
            StickEvent(1, Vector2(0.0f));
            break;
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // The range reaches -32768, which divides to slightly below -1, hence the clamp.
        float v = std::clamp(float(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        int axis = event.caxis.axis;
        // Each event carries one direction only, so the other is taken from the stored stick.
        // SDL's y grows downwards and is negated to make up positive.
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) StickEvent(0, Vector2(v, m_Sticks[0].y));
        if (axis == SDL_CONTROLLER_AXIS_LEFTY) StickEvent(0, Vector2(m_Sticks[0].x, -v));
        if (axis == SDL_CONTROLLER_AXIS_RIGHTX) StickEvent(1, Vector2(v, m_Sticks[1].y));
        if (axis == SDL_CONTROLLER_AXIS_RIGHTY) StickEvent(1, Vector2(m_Sticks[1].x, -v));
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        PadButton(int(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

void Input::OnFocusChanged(bool focused) {
    FocusEvent(focused);
}

// Rebuilds the touch list from the finger slots, once per frame. A slot goes from Began through
// Moved or Stationary to Ended or Canceled; it then stays marked Finished for that frame and is
// cleared in the next call, unless a new finger takes it first.
void Input::BuildTouches() {
    m_Touches.clear();
    for (size_t i = 0; i < m_Fingers.size(); ++i) {
        Finger& f = m_Fingers[i];
        if (f.Finished) f = Finger{};
        if (!f.Used) continue;
        Touch t;
        t.FingerId = int(i);
        t.Position = f.Position;
        if (f.Began) {
            // A finger that went down and up within one frame still begins here and ends in the next.
            t.Phase = ETouchPhase::Began;
            f.Began = false;
        } else if (f.Canceled) {
            t.Phase = ETouchPhase::Canceled;
            f.Finished = true;
        } else if (f.Released) {
            t.Phase = ETouchPhase::Ended;
            f.Finished = true;
        } else {
            t.Phase = f.Position == f.ListedPosition ? ETouchPhase::Stationary : ETouchPhase::Moved;
        }
        // Measured from the last listed position, so several moves in one frame become one: listed
        // at (10, 10), then moved to (14, 10) and (20, 10), gives (10, 0). An ending touch still
        // reports its last movement.
        t.DeltaPosition = t.Phase == ETouchPhase::Began ? Vector2(0.0f) : f.Position - f.ListedPosition;
        f.ListedPosition = f.Position;
        m_Touches.push_back(t);
    }
}

// Works out each axis from keys and pad buttons, stick, injected value and mouse. Of the first
// three the strongest counts instead of their sum, so holding a key while pushing the stick does
// not go faster. Value uses the smoothed keys; Raw uses them directly.
void Input::UpdateAxes(float dt) {
    for (AxisState& a : m_Axes) {
        const AxisSettings& s = a.Settings;
        bool positive = GetPadButton(s.PositivePad), negative = GetPadButton(s.NegativePad);
        for (EKey k : s.PositiveKeys)
            positive = positive || (k != EKey::None && GetKey(k));
        for (EKey k : s.NegativeKeys)
            negative = negative || (k != EKey::None && GetKey(k));
        // Opposite keys held together cancel to 0, and the axis then falls back at the rate of
        // Gravity.
        float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        if (target != 0.0f) {
            // With Snap, a change of direction starts from 0. At -0.6 with target 1, Sensitivity 3
            // and dt 0.1, the result is 0.3; without Snap it is -0.3.
            if (s.Snap && a.Smoothed * target < 0.0f) a.Smoothed = 0.0f;
            a.Smoothed = MoveTowards(a.Smoothed, target, s.Sensitivity * dt);
        } else {
            a.Smoothed = MoveTowards(a.Smoothed, 0.0f, s.Gravity * dt);
        }
        float stick = 0.0f;
        if (s.Stick >= 0 && s.Stick < STICK_COUNT) {
            float v = m_Sticks[size_t(s.Stick)][s.StickAxis == 1 ? 1 : 0];
            float magnitude = std::fabs(v);
            if (magnitude > s.DeadZone && s.DeadZone < 1.0f) {
                // Stretches the range beyond the dead zone back to 0..1, so the value starts from
                // 0 at its edge instead of jumping. With DeadZone 0.2, -0.6 gives -(0.4 / 0.8) =
                // -0.5 before StickScale. The check that DeadZone is below 1 prevents a division
                // by zero.
                stick = std::copysign((magnitude - s.DeadZone) / (1.0f - s.DeadZone), v) * s.StickScale;
            }
        }
        // This is a distance for the frame, not a rate: it is not multiplied by dt, and added on
        // top it can take the axis beyond 1.
        float mouse = s.MouseAxis >= 0 ? m_MouseDelta[s.MouseAxis == 1 ? 1 : 0] * s.MouseScale : 0.0f;
        a.Value = LargestMagnitude(a.Smoothed, stick, a.Injected) + mouse;
        a.Raw = LargestMagnitude(target, stick, a.Injected) + mouse;
    }
}

void Input::BeginFrame() {
    // Comes before everything else, so that what the script injects counts in this same frame.
    if (m_Script) m_Script->Apply(*this, m_Frame);
    BuildTouches();

    // Held or pressed since the last frame; a plain or of flags, which goes through the keys many at a time.
    m_PrevKeys = m_Keys;
    for (size_t i = 0; i < m_Keys.size(); ++i)
        m_Keys[i] = m_KeysDown[i] | m_KeysPressed[i];
    m_KeysPressed.fill(false);
    m_PrevMouse = m_Mouse;
    for (size_t i = 0; i < m_Mouse.size(); ++i)
        m_Mouse[i] = m_MouseDown[i] | m_MousePressed[i];
    m_MousePressed.fill(false);
    m_PrevPad = m_Pad;
    for (size_t i = 0; i < m_Pad.size(); ++i)
        m_Pad[i] = m_PadDown[i] | m_PadPressed[i];
    m_PadPressed.fill(false);
    m_MousePosition = m_PendingMouse;
    m_MouseDelta = m_PendingMouseDelta;
    // Cleared once taken, otherwise the same movement would count again in the next frame.
    m_PendingMouseDelta = Vector2(0.0f);
    m_MouseWheel = m_PendingMouseWheel;
    m_PendingMouseWheel = 0.0f;

    // Has to follow the copies above, since the axes read this frame's m_MouseDelta.
    UpdateAxes(Time::UnscaledDeltaTime());
    for (ButtonState& b : m_Buttons) {
        // Must come before Held is overwritten, as GetButtonDown and GetButtonUp compare the two.
        b.WasHeld = b.Held;
        bool held = b.Injected || GetPadButton(b.Settings.Pad);
        for (EKey k : b.Settings.Keys)
            held = held || (k != EKey::None && GetKey(k));
        b.Held = held;
    }

    // Goes up before the taps are released, so a recording puts the release one frame after the
    // press.
    ++m_Frame;
    // Taps are let go at once: they end in the next frame.
    for (const FingerKey& key : m_TapsToRelease)
        FingerUp(key);
    m_TapsToRelease.clear();
}

} // namespace engine
