#pragma once
// A keyframed animation of an animator controller: tracks that move, turn and scale child objects, switch them on
// and off, and drive colour and number fields of their components, plus events that call a component method by
// name at given times (a door's "OnOpened", a hiding mark's close).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a track drives on its object.
enum class ETrackProperty {
    Position, // local position, m
    Rotation, // local Euler angles, degrees (interpolated as angles, so one track can spin a full turn)
    Scale,    // local scale
    Active,   // the object's active flag (steps, never blends)
    Color,    // a colour field of a component, by field name
    Float     // a number field of a component, by field name
};

enum class EInterpolation { Linear, Step, Smooth };

struct AnimationKey {
    float time = 0.0f; // s from the clip's start
    Vector4 value{0.0f};
};

// The object a track drives, relative to the animator's object; shared by every clip of a controller so that
// one animator resolves each target once.
struct AnimationBinding {
    std::string path; // "" for the animator's own object, else a child path "Door/Leaf"
    ETrackProperty property = ETrackProperty::Position;
    std::string component; // registered component type name (Color and Float tracks)
    std::string field;     // scene-data field name of that component (Color and Float tracks)
};

struct AnimationTrack {
    int binding = -1; // index into the controller's bindings
    ETrackProperty property = ETrackProperty::Position;
    EInterpolation interpolation = EInterpolation::Linear;
    std::vector<AnimationKey> keys; // sorted by time, at least one

    Vector4 Sample(float time) const; // s; holds the first and last values outside the keys
};

struct AnimationEvent {
    float time = 0.0f;    // s from the clip's start
    std::string function; // a method registered for the receiving component's type
};

struct AnimationClip {
    std::string name;
    float length = 0.0f; // s; 0 for a pose
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time
};

} // namespace engine
