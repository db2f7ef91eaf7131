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
    float Time = 0.0f; // s from the clip's start
    Vector4 Value{0.0f};
};

// The object a track drives, relative to the animator's object; shared by every clip of a controller so that
// one animator resolves each target once.
struct AnimationBinding {
    std::string Path; // "" for the animator's own object, else a child path "Door/Leaf"
    ETrackProperty Property = ETrackProperty::Position;
    std::string Component; // registered component type name (Color and Float tracks)
    std::string Field;     // scene-data field name of that component (Color and Float tracks)
};

struct AnimationTrack {
    int Binding = -1; // index into the controller's bindings
    ETrackProperty Property = ETrackProperty::Position;
    EInterpolation Interpolation = EInterpolation::Linear;
    std::vector<AnimationKey> Keys; // sorted by time, at least one

    Vector4 Sample(float time) const; // s; holds the first and last values outside the keys
};

struct AnimationEvent {
    float Time = 0.0f;    // s from the clip's start
    std::string Function; // a method registered for the receiving component's type
};

struct AnimationClip {
    std::string Name;
    float Length = 0.0f; // s; 0 for a pose
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events; // sorted by time
    bool Still = false;                 // every track keeps one value: the clip holds a pose, whatever the time
};

} // namespace engine
