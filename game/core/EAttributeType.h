#pragma once
// The numeric attributes an agent carries; boosters change them for a while.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EAttributeType {
    MovementSpeed = 0,
};

inline std::span<const engine::EnumEntry> EnumTable(EAttributeType) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"MovementSpeed", int(EAttributeType::MovementSpeed)},
    };
    return TABLE;
}
