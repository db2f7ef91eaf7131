#pragma once
// The priorities at which a person may wish for one gift; a wish-list condition of a priority inside it may draw it.
#include "core/EWishPriority.h"
#include "engine/scene/FieldVisitor.h"

struct WishPriorityRange {
    EWishPriority Min = EWishPriority::VeryLow;
    EWishPriority Max = EWishPriority::VeryLow;

    WishPriorityRange() = default;
    WishPriorityRange(EWishPriority min, EWishPriority max) : Min(min), Max(max) {}

    EWishPriority GetRandomValue() const; // as for IntRange: Max itself is never drawn
    bool IsInRange(EWishPriority priority) const { return Min <= priority && priority <= Max; }
    void Fields(engine::FieldVisitor& v);
};
