#pragma once
// How the player steers: keyboard and mouse on the desktop, touch on a phone.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EControlType {
    KeyboardMouse = 0,
    Touch = 1,
};

inline std::span<const engine::EnumEntry> EnumTable(EControlType) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"KeyboardMouse", int(EControlType::KeyboardMouse)},
        {"Touch", int(EControlType::Touch)},
    };
    return TABLE;
}
