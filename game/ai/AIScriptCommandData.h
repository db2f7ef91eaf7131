#pragma once
// One step of a bystander's script, as the level writes it on the bystander's spawn point: walk to a marker, turn to
// one, use a door, switch something on or off, stand idle, leave.
#include <span>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {
class AudioClip;
class SceneObject;
} // namespace engine

class InteractiveObject;

enum class ECommandType {
    Idle = 0,
    GoTo = 1,
    RotateTo = 3,
    Interact = 4,
    Wait = 5,
    ActivateObject = 6,
    DeactivateObject = 7,
    Dead = 8,
    Despawn = 9,
};

inline std::span<const engine::EnumEntry> EnumTable(ECommandType) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"Idle", int(ECommandType::Idle)},
        {"GoTo", int(ECommandType::GoTo)},
        {"RotateTo", int(ECommandType::RotateTo)},
        {"Interact", int(ECommandType::Interact)},
        {"Wait", int(ECommandType::Wait)},
        {"ActivateObject", int(ECommandType::ActivateObject)},
        {"DeactivateObject", int(ECommandType::DeactivateObject)},
        {"Dead", int(ECommandType::Dead)},
        {"Despawn", int(ECommandType::Despawn)},
    };
    return TABLE;
}

struct AIScriptCommandData {
    static constexpr float DEFAULT_WALK_SPEED = 1.5f; // m/s, for a speed of 0

    ECommandType Type = ECommandType::Idle;
    engine::SceneObject* Destination = nullptr; // the marker to walk to or turn to
    engine::SceneObject* SceneObject = nullptr; // switched on or off
    float Duration = 0.0f;                      // s; negative: no time limit
    float Speed = 0.0f;                         // m/s walking (0: the default), or the turning rate (1/s)
    const engine::AudioClip* Sound = nullptr;   // played once as the step starts
    bool Is3DSound = false;                     // kept with the step, not used
    InteractiveObject* Interaction = nullptr;   // the object to use
    bool IsOpen = false;                        // the wanted state of a door

    void Fields(engine::FieldVisitor& v);
};

struct AIScriptDataList {
    std::vector<AIScriptCommandData> Data;
    void Fields(engine::FieldVisitor& v) { Field(v, "Data", Data); }
};
