#pragma once
// Why a game ended and the level was left.
#include <span>

#include "engine/scene/FieldVisitor.h"

enum class EExitGameReason {
    Succes = 0,
    GameOver = 1,
    Exit = 2,
};

inline std::span<const engine::EnumEntry> EnumTable(EExitGameReason) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"Succes", int(EExitGameReason::Succes)},
        {"GameOver", int(EExitGameReason::GameOver)},
        {"Exit", int(EExitGameReason::Exit)},
    };
    return TABLE;
}
