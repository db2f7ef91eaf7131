#pragma once
// An input file replayed into the game (`--input`, tests, demos and the README's screenshots): one event per line,
// at a frame counted from the first frame of the replay. Recordings (`--record`) are written in the same form.
//
//   # comment
//   0 touch down 0 200 150        finger 0 goes down at (200, 150) px, y up
//   +3 touch move 0 260 150       three frames after the line above
//   8 touch up 0
//   10 key down W                 keys by name (see Key.h)
//   40 key up W
//   12 mouse move 640 360 [dx dy] mouse position (and movement) in px
//   13 mouse down Left            mouse buttons: Left, Right, Middle
//   20 pad down A                 gamepad buttons; sticks: 20 stick Left 0 1
//   30 axis Horizontal 0.5        a value added to a named axis (0 removes it)
//   31 button down Crouch         a named button
//   50 click Canvas/Menu/Start    a tap on the middle of a widget, by its object path
//   51 tap 320 200                a tap on a point
//   60 focus lost                 the game loses (or gains) the focus (a real window: only the input hears)
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;

// Finds where a widget is on the screen by its object path. The GUI provides it, so that replays click widgets
// without the input knowing the GUI.
class IWidgetLocator {
public:
    virtual ~IWidgetLocator() = default;
    // False with the reason when there is no visible widget at that path.
    virtual bool FindWidgetPoint(std::string_view path, Vector2& point, std::string& why) = 0;
};

class InputScript {
public:
    // Who finds the widgets of "click" lines; without one they are reported and skipped.
    static void SetWidgetLocator(IWidgetLocator* locator) { s_WidgetLocator = locator; }

    // Bad lines are reported with the file and line and skipped.
    static std::unique_ptr<InputScript> Parse(std::string_view text, std::string_view sourceName);
    // None (with one log line) when the file cannot be read.
    static std::unique_ptr<InputScript> Load(const std::string& path);

    int ErrorCount() const { return m_Errors; }
    size_t EventCount() const { return m_Events.size(); }
    void Start(unsigned frame);
    bool Finished() const { return m_Next >= m_Events.size(); }
    // Feeds the events of this frame (counted by the input service) into the input.
    void Apply(Input& input, unsigned frame);

private:
    enum class EAction {
        TouchDown,
        TouchMove,
        TouchUp,
        Key,
        MouseMove,
        MouseButton,
        Pad,
        Stick,
        Axis,
        Button,
        Click,
        Tap,
        Focus
    };
    struct Event {
        int Frame = 0;
        int Line = 0;
        EAction Action = EAction::Key;
        int Id = 0;        // finger, key, button or stick
        bool Down = false; // pressed, or focus gained
        bool HasDelta = false;
        Vector2 A{0.0f}, B{0.0f};
        std::string Text; // axis, button or widget path
    };
    bool ParseLine(std::string_view line, int lineNumber, int& lastFrame);
    void Error(int line, const std::string& what);

    std::string m_Source;
    std::vector<Event> m_Events;
    size_t m_Next = 0;
    unsigned m_StartFrame = 0;
    int m_Errors = 0;

    static inline IWidgetLocator* s_WidgetLocator = nullptr;
};

} // namespace engine
