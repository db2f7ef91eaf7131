#pragma once
// Masks of the level's physics layers (bit n for layer n), for queries that know their layers up front.
#include <cstdint>

class LayerMasks {
public:
    static constexpr uint32_t Default = 1u << 0;
    static constexpr uint32_t Enemy = 1u << 8;
    static constexpr uint32_t Player = 1u << 9;
    static constexpr uint32_t Interaction = 1u << 10;
    static constexpr uint32_t Pickup = 1u << 11;
    static constexpr uint32_t Decoy = 1u << 12;
    static constexpr uint32_t PostProcessing = 1u << 13;
    static constexpr uint32_t Weapon = 1u << 14;
    static constexpr uint32_t Breakable = 1u << 15;
    static constexpr uint32_t Fragment = 1u << 16;
    static constexpr uint32_t FPV = 1u << 17;

    // What a guard's shot may hit, and what the player's may.
    static constexpr uint32_t TargetOfEnemyProjectiles = Default | Player | Interaction | Breakable;
    static constexpr uint32_t TargetOfPlayersProjectiles = Default | Enemy | Interaction | Breakable;
};
