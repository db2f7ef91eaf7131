/*
 * Draws a random float between two visited bounds, Min and Max.
 */
#include "core/FloatRange.h"

#include "engine/core/Random.h"

float FloatRange::GetRandomValue() const {
    return engine::Random::Range(Min, Max);
}

void FloatRange::Fields(engine::FieldVisitor& v) {
    Field(v, "Min", Min);
    Field(v, "Max", Max);
}
