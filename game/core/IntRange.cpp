/*
 * Draws a random whole number from Min up to, but excluding, Max.
 */
#include "core/IntRange.h"

#include "engine/core/Random.h"

int IntRange::GetRandomValue() const {
    return engine::Random::Range(Min, Max);
}

void IntRange::Fields(engine::FieldVisitor& v) {
    Field(v, "Min", Min);
    Field(v, "Max", Max);
}
