/*
 * Places the collected children in equal cells. Arrange first settles how many columns and rows
 * there are, then the size of the block really used, which StartOffset aligns within the
 * rectangle, and last turns each child's index into a cell. Indices run along StartAxis first, and
 * the start corner only mirrors them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Arrange(const Rect& rect) {
    const std::vector<RectTransform*>& children = CollectChildren(rect);
    int n = int(children.size());
    if (n == 0) return;
    int fixed = std::max(ConstraintCount, 1);
    int columns = 1, rows = 1;
    // Counts the cells that fit, at least 1. The last cell needs no gap after it, so one gap is
    // added to the space: 320 units with cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001
    // keeps rounding from losing a cell that fits exactly.
    auto fit = [](float available, float cell, float gap) {
        if (cell + gap <= 0.0f) return INT_MAX;
        return std::max(1, int(std::floor((available + gap + 0.001f) / (cell + gap))));
    };
    if (Constraint == EGridConstraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (Constraint == EGridConstraint::FixedRowCount) {
        rows = fixed;
        columns = (n + rows - 1) / rows;
    } else {
        columns = fit(rect.width - PaddingAlong(0), CellSize.x, Spacing.x);
        rows = fit(rect.height - PaddingAlong(1), CellSize.y, Spacing.y);
    }
    int perLine = StartAxis == EGridAxis::Horizontal ? columns : rows;
    // perLine can be INT_MAX from fit, so the comparison comes first and keeps the sum from
    // overflowing.
    int lines = perLine >= n ? 1 : (n + perLine - 1) / perLine;
    int usedColumns, usedRows;
    if (StartAxis == EGridAxis::Horizontal) {
        // Columns that would stay empty are not counted, so 2 children in a grid 5 wide are
        // aligned as a block of 2.
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, lines);
    } else {
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, lines);
    }
    Vector2 required(float(usedColumns) * CellSize.x + float(usedColumns - 1) * Spacing.x,
                     float(usedRows) * CellSize.y + float(usedRows - 1) * Spacing.y);
    Vector2 start(StartOffset(rect, 0, required.x), StartOffset(rect, 1, required.y));
    bool fromRight = StartCorner == EGridCorner::UpperRight || StartCorner == EGridCorner::LowerRight;
    bool fromBottom = StartCorner == EGridCorner::LowerLeft || StartCorner == EGridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = StartAxis == EGridAxis::Horizontal ? i % perLine : i / perLine;
        int y = StartAxis == EGridAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used block: with 3 used columns, index 0 goes to column 2.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (CellSize.x + Spacing.x) * float(x), CellSize.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (CellSize.y + Spacing.y) * float(y), CellSize.y);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    Field(v, "CellSize", CellSize);
    Field(v, "Spacing", Spacing);
    Field(v, "StartCorner", StartCorner);
    Field(v, "StartAxis", StartAxis);
    Field(v, "Constraint", Constraint);
    Field(v, "ConstraintCount", ConstraintCount);
}

} // namespace engine
