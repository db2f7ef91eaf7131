/*
 * Draws a priority by casting the bounds to integers and the result back to the enum.
 */
#include "core/WishPriorityRange.h"

#include "engine/core/Random.h"

EWishPriority WishPriorityRange::GetRandomValue() const {
    return EWishPriority(engine::Random::Range(int(Min), int(Max)));
}

void WishPriorityRange::Fields(engine::FieldVisitor& v) {
    Field(v, "Min", Min);
    Field(v, "Max", Max);
}
