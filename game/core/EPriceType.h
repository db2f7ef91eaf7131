#pragma once
// How precious a wished gift looks when its money effect plays.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EPriceType {
    Low = 0,
    Normal = 1,
    High = 2,
    Luxury = 3,
};

inline std::span<const engine::EnumEntry> EnumTable(EPriceType) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"Low", int(EPriceType::Low)},
        {"Normal", int(EPriceType::Normal)},
        {"High", int(EPriceType::High)},
        {"Luxury", int(EPriceType::Luxury)},
    };
    return TABLE;
}
