#pragma once
// The player's timed powers: the scan shows guards on the radar, the decoy charms them.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EAbility {
    Unknown = 0,
    Scan = 1,
    Decoy = 2,
};

inline std::span<const engine::EnumEntry> EnumTable(EAbility) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"Unknown", int(EAbility::Unknown)},
        {"Scan", int(EAbility::Scan)},
        {"Decoy", int(EAbility::Decoy)},
    };
    return TABLE;
}
