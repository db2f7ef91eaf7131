#pragma once
// How the player moves at the moment; it picks the footstep sounds.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EMovementType {
    None = 0,
    Walk = 1,
    Run = 2,
    Stealth = 3,
};

inline std::span<const engine::EnumEntry> EnumTable(EMovementType) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"None", int(EMovementType::None)},
        {"Walk", int(EMovementType::Walk)},
        {"Run", int(EMovementType::Run)},
        {"Stealth", int(EMovementType::Stealth)},
    };
    return TABLE;
}
