#pragma once
// Children in a grid of equal cells (the inventory, the wish list), filled row by row (or column by column) from
// a start corner, as many per row as fit or a fixed number of columns or rows.
#include <span>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class EGridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class EGridAxis { Horizontal, Vertical };
enum class EGridConstraint { Flexible, FixedColumnCount, FixedRowCount };

inline std::span<const EnumEntry> EnumTable(EGridCorner) {
    static const EnumEntry table[] = {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(EGridAxis) {
    static const EnumEntry table[] = {{"Horizontal", 0}, {"Vertical", 1}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(EGridConstraint) {
    static const EnumEntry table[] = {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
    return table;
}

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize{100.0f, 100.0f}; // units
    Vector2 Spacing{0.0f, 0.0f};      // units between cells
    EGridCorner StartCorner = EGridCorner::UpperLeft;
    EGridAxis StartAxis = EGridAxis::Horizontal;
    EGridConstraint Constraint = EGridConstraint::Flexible;
    int ConstraintCount = 2; // columns or rows, >= 1

    void Arrange(const Rect& rect) override;
    void Fields(FieldVisitor& v) override;
};

} // namespace engine
