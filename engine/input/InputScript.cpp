/*
 * Turns the text of an input file into a list of events and plays them into Input at their frames.
 * Load reads the file and hands it to Parse, which passes each line with content to ParseLine and
 * then sorts the events by frame. Start sets the frame that counts as 0 and must come before
 * Apply, which walks the sorted list with one cursor. Syntax is checked while parsing, but axis,
 * button and widget names are looked up when their event plays.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// The longest valid line, a mouse move with its movement, has 7 words. The eighth slot lets a
// surplus word show up in the count, so the line is refused.
constexpr int MAX_TOKENS = 8;

// Splits on spaces and tabs; the last token keeps the rest of the line when `restFrom` is reached.
int Tokenize(std::string_view line, std::string_view* out, int restFrom) {
    int count = 0;
    size_t i = 0;
    while (count < MAX_TOKENS) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        // With restFrom 3, "31 button down Big Jump" gives 4 tokens, the last being "Big Jump".
        // Passing MAX_TOKENS switches this off, as the loop ends before the count gets there.
        if (count == restFrom) {
            size_t end = line.find_last_not_of(" \t");
            out[count++] = line.substr(i, end - i + 1);
            break;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        out[count++] = line.substr(start, i - start);
    }
    return count;
}

// The whole word must be a number, so "1.5x" fails. from_chars also reads "inf" and "nan", which
// the last test refuses.
bool ToFloat(std::string_view s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Fails on trailing characters, on values outside int and on a leading '+', which from_chars does
// not take; ParseLine strips that sign first.
bool ToInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool DownOrUp(std::string_view s, bool& down) {
    if (s == "down") return down = true, true;
    if (s == "up") return down = false, true;
    return false;
}
} // namespace

std::unique_ptr<InputScript> InputScript::Load(const std::string& path) {
    std::error_code error;
    // On some platforms a directory opens like a file and would then pass for an empty script.
    // With the error code a missing path does not throw here but fails at the open below.
    if (std::filesystem::is_directory(path, error)) {
        Log::Error("The input file \"" + path + "\" is a directory, not a file of input lines");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the input file \"" + path + "\"");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Returns a script even if no line was good; ErrorCount tells how many were refused.
std::unique_ptr<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
    auto script = std::unique_ptr<InputScript>(new InputScript());
    script->m_Source = std::string(sourceName);
    // The base for "+" frames. It starts at 0, so a first line with "+3" plays at frame 3.
    int lastFrame = 0;
    int lineNumber = 0;
    size_t at = 0;
    // The <= takes in a last line without a newline. After a final newline, or for an empty text,
    // it gives one empty line, which is skipped.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // The file is read in binary mode, so Windows line ends still carry their '\r'.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        script->ParseLine(line.substr(first), lineNumber, lastFrame);
    }
    // Events of one frame keep the order of the file.
    std::stable_sort(script->m_Events.begin(), script->m_Events.end(),
                     [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
    return script;
}

void InputScript::Error(int line, const std::string& what) {
    ++m_Errors;
    Log::Error(m_Source + ":" + std::to_string(line) + ": " + what);
}

// Adds one event and moves lastFrame on, or reports the line and leaves both as they were. A later
// "+" line thus counts from the last good line above it, in file order.
bool InputScript::ParseLine(std::string_view line, int lineNumber, int& lastFrame) {
    std::string_view t[MAX_TOKENS];
    int n = Tokenize(line, t, MAX_TOKENS);
    auto bad = [&](const std::string& what) {
        Error(lineNumber, what + " in \"" + std::string(line) + "\"");
        return false;
    };
    Event e;
    e.Line = lineNumber;
    std::string_view frame = t[0];
    bool relative = !frame.empty() && frame[0] == '+';
    if (relative) frame.remove_prefix(1);
    if (!ToInt(frame, e.Frame) || e.Frame < 0) return bad("a frame number (or +frames) must come first");
    if (relative) {
        // Compares by subtraction because the sum itself could overflow an int, which is
        // undefined. lastFrame is not negative, so the subtraction cannot overflow.
        if (e.Frame > std::numeric_limits<int>::max() - lastFrame) {
            return bad("+" + std::string(frame) + " goes past the last frame a replay can reach (" +
                       std::to_string(std::numeric_limits<int>::max()) + ")");
        }
        e.Frame += lastFrame;
    }
    if (n < 2) return bad("an action must follow the frame");
    std::string_view action = t[1];

    if (action == "axis" || action == "button" || action == "click") {
        // Names and paths may hold spaces: take the rest of the line.
        n = Tokenize(line, t, action == "button" ? 3 : 2);
    }
    auto point = [&](int i, Vector2& p) { return i + 1 < n && ToFloat(t[i], p.x) && ToFloat(t[i + 1], p.y); };

    if (action == "touch") {
        if (n < 4 || !ToInt(t[3], e.Id)) return bad("expected touch down|move|up FINGER [X Y]");
        if (t[2] == "down" || t[2] == "move") {
            e.Action = t[2] == "down" ? EAction::TouchDown : EAction::TouchMove;
            if (n != 6 || !point(4, e.A)) return bad("expected touch " + std::string(t[2]) + " FINGER X Y");
        } else if (t[2] == "up") {
            e.Action = EAction::TouchUp;
            if (n != 4) return bad("expected touch up FINGER");
        } else {
            return bad("expected touch down, move or up");
        }
    } else if (action == "key") {
        EKey key = EKey::None;
        e.Action = EAction::Key;
        if (n != 4 || !DownOrUp(t[2], e.Down)) return bad("expected key down|up NAME");
        // Names go before numbers: "5" is the name of the digit key and gives 34, while "300" is
        // no name and is taken as key code 300. The range keeps the code inside Input's key
        // arrays.
        if (!ParseName(t[3], key) && !(ToInt(t[3], e.Id) && e.Id > 0 && e.Id < KEY_COUNT)) {
            return bad("unknown key \"" + std::string(t[3]) + "\"");
        }
        if (key != EKey::None) e.Id = int(key);
    } else if (action == "mouse") {
        if (n >= 3 && t[2] == "move") {
            e.Action = EAction::MouseMove;
            // Counting the frame, a move has 5 words, or 7 with its movement. Six words, with half
            // a movement, are refused.
            e.HasDelta = n == 7;
            if ((n != 5 && n != 7) || !point(3, e.A) || (e.HasDelta && !point(5, e.B))) {
                return bad("expected mouse move X Y [DX DY]");
            }
        } else {
            // The default for a line without a button name: "13 mouse down" presses Left.
            EMouseButton button = EMouseButton::Left;
            e.Action = EAction::MouseButton;
            if (n < 3 || n > 4 || !DownOrUp(t[2], e.Down) || (n == 4 && !ParseName(t[3], button))) {
                return bad("expected mouse move X Y, or mouse down|up [Left|Right|Middle]");
            }
            e.Id = int(button);
        }
    } else if (action == "pad") {
        EPadButton button = EPadButton::None;
        e.Action = EAction::Pad;
        // "None" is in the name table, so ParseName accepts it and it has to be refused here.
        if (n != 4 || !DownOrUp(t[2], e.Down) || !ParseName(t[3], button) || button == EPadButton::None) {
            return bad("expected pad down|up BUTTON (A, B, X, Y, Back, Start, DpadUp, ...)");
        }
        e.Id = int(button);
    } else if (action == "stick") {
        EStick stick = EStick::Left;
        e.Action = EAction::Stick;
        if (n != 5 || !ParseName(t[2], stick) || !point(3, e.A)) return bad("expected stick Left|Right X Y");
        e.Id = int(stick);
    } else if (action == "axis") {
        // "axis Mouse X 0.5": the value is the last word.
        e.Action = EAction::Axis;
        std::string_view rest = n == 3 ? t[2] : std::string_view();
        // In "Mouse X 0.5" the last blank is at 7, so the value is "0.5" and the name ends at
        // index 6, giving "Mouse X". Searching back for a non-blank also drops extra blanks before
        // the value. A lone word has no blank and fails.
        size_t space = rest.find_last_of(" \t");
        if (space == std::string_view::npos || !ToFloat(rest.substr(space + 1), e.A.x)) {
            return bad("expected axis NAME VALUE");
        }
        e.Text = std::string(rest.substr(0, rest.find_last_not_of(" \t", space) + 1));
    } else if (action == "button") {
        e.Action = EAction::Button;
        if (n != 4 || !DownOrUp(t[2], e.Down)) return bad("expected button down|up NAME");
        e.Text = std::string(t[3]);
    } else if (action == "click") {
        e.Action = EAction::Click;
        if (n != 3) return bad("expected click OBJECT/PATH");
        e.Text = std::string(t[2]);
    } else if (action == "tap") {
        e.Action = EAction::Tap;
        if (n != 4 || !point(2, e.A)) return bad("expected tap X Y");
    } else if (action == "focus") {
        e.Action = EAction::Focus;
        if (n != 3 || (t[2] != "lost" && t[2] != "gained")) return bad("expected focus lost|gained");
        e.Down = t[2] == "gained";
    } else {
        return bad("unknown action \"" + std::string(action) +
                   "\" (expected touch, key, mouse, pad, stick, axis, button, click, tap or focus)");
    }
    lastFrame = e.Frame;
    m_Events.push_back(std::move(e));
    return true;
}

// Also rewinds to the first event, so a script can be played again. The error count carries on.
void InputScript::Start(unsigned frame) {
    m_StartFrame = frame;
    m_Next = 0;
}

void InputScript::Apply(Input& input, unsigned frame) {
    // Started at 100, frame 103 gives 3. A frame before the start gives a negative number, and
    // nothing plays yet.
    int now = int(frame - m_StartFrame);
    // The <= also plays events whose frame was passed over, in order. Stopping at the first later
    // event relies on the sort in Parse.
    while (m_Next < m_Events.size() && m_Events[m_Next].Frame <= now) {
        // The cursor moves on before the event is tried, so one that fails is reported once and
        // not repeated.
        const Event& e = m_Events[m_Next++];
        switch (e.Action) {
        case EAction::TouchDown:
            input.InjectTouchDown(e.Id, e.A);
            break;
        case EAction::TouchMove:
            input.InjectTouchMove(e.Id, e.A);
            break;
        case EAction::TouchUp:
            input.InjectTouchUp(e.Id);
            break;
        case EAction::Key:
            input.InjectKey(EKey(e.Id), e.Down);
            break;
        case EAction::MouseMove:
            // Without a given movement, Input works it out from the last pending mouse position.
            if (e.HasDelta) {
                input.InjectMouseMove(e.A, e.B);
            } else {
                input.InjectMouseMove(e.A);
            }
            break;
        case EAction::MouseButton:
            input.InjectMouseButton(EMouseButton(e.Id), e.Down);
            break;
        case EAction::Pad:
            input.InjectPadButton(EPadButton(e.Id), e.Down);
            break;
        case EAction::Stick:
            input.InjectStick(EStick(e.Id), e.A);
            break;
        case EAction::Axis:
            // An unknown name is reported with its line in the file. The break leaves the switch,
            // and the loop goes on with the next event.
            if (!input.FindAxis(e.Text)) {
                Error(e.Line, "no input axis \"" + e.Text + "\"");
                break;
            }
            input.InjectAxis(e.Text, e.A.x);
            break;
        case EAction::Button:
            if (!input.FindButton(e.Text)) {
                Error(e.Line, "no input button \"" + e.Text + "\"");
                break;
            }
            input.InjectButton(e.Text, e.Down);
            break;
        case EAction::Click: {
            // The widget is located when the click plays, so the tap goes to where it is at that
            // moment.
            Vector2 point(0.0f);
            std::string why;
            if (!s_WidgetLocator) why = "there is no GUI";
            // Without a locator the test stops before the call, and the reason set above is
            // reported. The locator is not owned and must stay alive while it is set.
            if (!s_WidgetLocator || !s_WidgetLocator->FindWidgetPoint(e.Text, point, why)) {
                Error(e.Line, "cannot click \"" + e.Text + "\": " + why);
                break;
            }
            input.InjectTap(point);
            break;
        }
        case EAction::Tap:
            input.InjectTap(e.A);
            break;
        case EAction::Focus:
            // A window stands still while it is out of focus, and only the real window can bring it back: there
            // the replay only tells the input.
            if (Screen::Window() && Screen::Video() == EVideoMode::Window) {
                input.FocusEvent(e.Down);
            } else {
                Screen::SetFocused(e.Down);
            }
            break;
        }
    }
}

} // namespace engine
