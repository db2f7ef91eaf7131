/*
 * Holds the names that input files and bindings use for keys, buttons and sticks. NameOf and
 * ParseName search these tables from the top; the unnamed enum argument just selects the overload.
 * The tables are static, so the returned spans stay valid. Their numbers repeat the enum values in
 * Key.h and must be changed together with them.
 */
#include "engine/input/Key.h"

namespace engine {

// Digit keys are named by the bare digit, so "1" means Num1, value 30, not code 1. Codes without
// an entry, such as 45 to 57, have no name, but an input file can still give them as numbers.
std::span<const EnumEntry> EnumTable(EKey) {
    static const EnumEntry table[] = {
        {"None", 0},
        {"A", 4},
        {"B", 5},
        {"C", 6},
        {"D", 7},
        {"E", 8},
        {"F", 9},
        {"G", 10},
        {"H", 11},
        {"I", 12},
        {"J", 13},
        {"K", 14},
        {"L", 15},
        {"M", 16},
        {"N", 17},
        {"O", 18},
        {"P", 19},
        {"Q", 20},
        {"R", 21},
        {"S", 22},
        {"T", 23},
        {"U", 24},
        {"V", 25},
        {"W", 26},
        {"X", 27},
        {"Y", 28},
        {"Z", 29},
        {"1", 30},
        {"2", 31},
        {"3", 32},
        {"4", 33},
        {"5", 34},
        {"6", 35},
        {"7", 36},
        {"8", 37},
        {"9", 38},
        {"0", 39},
        {"Return", 40},
        {"Escape", 41},
        {"Backspace", 42},
        {"Tab", 43},
        {"Space", 44},
        {"F1", 58},
        {"F2", 59},
        {"F3", 60},
        {"F4", 61},
        {"F5", 62},
        {"F6", 63},
        {"F7", 64},
        {"F8", 65},
        {"F9", 66},
        {"F10", 67},
        {"F11", 68},
        {"F12", 69},
        {"Insert", 73},
        {"Home", 74},
        {"PageUp", 75},
        {"Delete", 76},
        {"End", 77},
        {"PageDown", 78},
        {"Right", 79},
        {"Left", 80},
        {"Down", 81},
        {"Up", 82},
        {"KeypadEnter", 88},
        {"LeftCtrl", 224},
        {"LeftShift", 225},
        {"LeftAlt", 226},
        {"LeftGui", 227},
        {"RightCtrl", 228},
        {"RightShift", 229},
        {"RightAlt", 230},
    };
    return table;
}

std::span<const EnumEntry> EnumTable(EMouseButton) {
    static const EnumEntry table[] = {{"Left", 0}, {"Right", 1}, {"Middle", 2}};
    return table;
}

// The named buttons run from 0 to 14 and index arrays of PAD_BUTTON_COUNT entries. "None" parses
// successfully as -1, so callers that need a real button must test for it.
std::span<const EnumEntry> EnumTable(EPadButton) {
    static const EnumEntry table[] = {
        {"None", -1},
        {"A", 0},
        {"B", 1},
        {"X", 2},
        {"Y", 3},
        {"Back", 4},
        {"Guide", 5},
        {"Start", 6},
        {"LeftStick", 7},
        {"RightStick", 8},
        {"LeftShoulder", 9},
        {"RightShoulder", 10},
        {"DpadUp", 11},
        {"DpadDown", 12},
        {"DpadLeft", 13},
        {"DpadRight", 14},
    };
    return table;
}

// Input::Stick uses these values as an index without a range check, so they must stay below
// STICK_COUNT.
std::span<const EnumEntry> EnumTable(EStick) {
    static const EnumEntry table[] = {{"Left", 0}, {"Right", 1}};
    return table;
}

} // namespace engine
