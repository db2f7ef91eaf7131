/*
 * Picks the nearest hit in one pass over a buffer.
 */
#include "core/RaycastUtils.h"

#include <algorithm>

engine::RaycastHit RaycastUtils::GetFirstHitInfo(std::span<const engine::RaycastHit> hits, int count) {
    // A count larger than the span is cut down to it, so the loop stays inside.
    count = std::min(count, int(hits.size()));
    if (count <= 0) return {};
    const engine::RaycastHit* nearest = &hits[0];
    for (int i = 1; i < count; ++i) {
        if (hits[size_t(i)].Distance <= nearest->Distance) nearest = &hits[size_t(i)];
    }
    return *nearest;
}
