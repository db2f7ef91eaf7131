#pragma once
// A span of whole numbers (amounts, attempt numbers). A draw never gives Max itself, so 1 to 2 always gives 1;
// the range test includes both ends.
#include "engine/scene/FieldVisitor.h"

struct IntRange {
    int Min = 0;
    int Max = 0;

    IntRange() = default;
    IntRange(int min, int max) : Min(min), Max(max) {}

    int GetRandomValue() const; // uniform in [Min, Max), Min when both are equal
    bool IsInRange(int value) const { return Min <= value && value <= Max; }
    void Fields(engine::FieldVisitor& v);
};
