#pragma once
// A span of float values (seconds, metres, sensitivities) with a random draw; both ends belong to it.
#include "engine/scene/FieldVisitor.h"

struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    FloatRange() = default;
    FloatRange(float min, float max) : Min(min), Max(max) {}

    float GetRandomValue() const; // uniform in [Min, Max]
    bool IsInRange(float value) const { return Min <= value && value <= Max; }
    void Fields(engine::FieldVisitor& v);
};
