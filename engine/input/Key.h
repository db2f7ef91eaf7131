#pragma once
// Keyboard keys by their place on the keyboard (W is where W sits on an English keyboard, whatever the layout), the
// mouse buttons, and the gamepad's buttons and sticks. Input files and bindings use the names of the tables.
#include <span>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class EKey {
    None = 0,
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num1 = 30,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    Return = 40,
    Escape,
    Backspace,
    Tab,
    Space,
    F1 = 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert = 73,
    Home,
    PageUp,
    Delete,
    End,
    PageDown,
    Right,
    Left,
    Down,
    Up,
    KeypadEnter = 88,
    LeftCtrl = 224,
    LeftShift,
    LeftAlt,
    LeftGui,
    RightCtrl,
    RightShift,
    RightAlt,
};
constexpr int KEY_COUNT = 512; // room for every key code the platform reports

enum class EMouseButton { Left = 0, Right = 1, Middle = 2 };
constexpr int MOUSE_BUTTON_COUNT = 3;

enum class EPadButton {
    None = -1,
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
constexpr int PAD_BUTTON_COUNT = 15;

enum class EStick { Left = 0, Right = 1 };
constexpr int STICK_COUNT = 2;

std::span<const EnumEntry> EnumTable(EKey);
std::span<const EnumEntry> EnumTable(EMouseButton);
std::span<const EnumEntry> EnumTable(EPadButton);
std::span<const EnumEntry> EnumTable(EStick);

// The name of a value of one of the tables above ("" for a value without a name), and back (false when unknown).
template <class E> std::string_view NameOf(E value) {
    for (const EnumEntry& e : EnumTable(E{})) {
        if (e.Value == int(value)) return e.Name;
    }
    return {};
}
template <class E> bool ParseName(std::string_view name, E& out) {
    for (const EnumEntry& e : EnumTable(E{})) {
        if (name == e.Name) {
            out = E(e.Value);
            return true;
        }
    }
    return false;
}

} // namespace engine
