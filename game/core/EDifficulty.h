#pragma once
// The difficulty a game is played at. DEBUG stands for the level's own development start.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EDifficulty {
    Practice = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
    DEBUG = 99,
};

inline std::span<const engine::EnumEntry> EnumTable(EDifficulty) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"Practice", int(EDifficulty::Practice)}, {"Easy", int(EDifficulty::Easy)},
        {"Normal", int(EDifficulty::Normal)},     {"Hard", int(EDifficulty::Hard)},
        {"DEBUG", int(EDifficulty::DEBUG)},
    };
    return TABLE;
}
