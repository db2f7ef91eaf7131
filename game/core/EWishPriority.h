#pragma once
// How much a person wants a gift; wish-list conditions draw wishes of one priority.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EWishPriority {
    VeryLow = 0,
    Low = 1,
    Normal = 2,
    High = 3,
    VeryHigh = 4,
    Critical = 5,
};

inline std::span<const engine::EnumEntry> EnumTable(EWishPriority) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"VeryLow", int(EWishPriority::VeryLow)},   {"Low", int(EWishPriority::Low)},
        {"Normal", int(EWishPriority::Normal)},     {"High", int(EWishPriority::High)},
        {"VeryHigh", int(EWishPriority::VeryHigh)}, {"Critical", int(EWishPriority::Critical)},
    };
    return TABLE;
}
