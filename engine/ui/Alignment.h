#pragma once
// Where content sits in its rectangle: text in a label, children in a layout group.
#include <span>

#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class EAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline std::span<const EnumEntry> EnumTable(EAlignment) {
    static const EnumEntry table[] = {
        {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8},
    };
    return table;
}

namespace Alignment {
// 0 left, 0.5 centre, 1 right.
inline float Horizontal(EAlignment a) {
    return float(int(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured down from the top, as layouts fill).
inline float Vertical(EAlignment a) {
    return float(int(a) / 3) * 0.5f;
}
} // namespace Alignment

} // namespace engine
