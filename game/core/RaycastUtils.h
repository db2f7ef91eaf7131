#pragma once
// The nearest-hit pick of the game's physics queries, and the one hit buffer they share so that sensing the level
// allocates nothing.
#include <array>
#include <span>

#include "engine/physics/RaycastHit.h"

class RaycastUtils {
public:
    static constexpr int MAX_HITS = 32;
    static inline std::array<engine::RaycastHit, MAX_HITS> RaycastHits{};

    // Of the first `count` hits, the one with the smallest distance; on equal distances the later one. An empty hit
    // for a count of 0 or less.
    static engine::RaycastHit GetFirstHitInfo(std::span<const engine::RaycastHit> hits, int count);
};
