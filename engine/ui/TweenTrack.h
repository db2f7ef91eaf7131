#pragma once
// One animated value of a tween: what changes (position, anchored position, scale, rotation, alpha or colour) on
// which object, to what, with which curve and how long. The start value is read the first time the track starts
// and kept, so restarting plays the same motion again.
#include <span>

#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Ease.h"

namespace engine {

class SceneObject;

enum class ETweenKind { Move, LocalMove, AnchoredMove, Scale, Rotate, Alpha, Color };

inline std::span<const EnumEntry> EnumTable(ETweenKind) {
    static const EnumEntry table[] = {{"Move", 0},   {"LocalMove", 1}, {"AnchoredMove", 2}, {"Scale", 3},
                                      {"Rotate", 4}, {"Alpha", 5},     {"Color", 6}};
    return table;
}

class TweenTrack {
public:
    ETweenKind Kind = ETweenKind::Scale;
    SceneObject* Target = nullptr; // none: the tween's own object
    Vector3 To{1.0f};              // position (canvas units on a canvas, metres in the world), scale, or degrees
    float ToAlpha = 1.0f;          // 0..1
    Color ToColor;
    bool Relative = false; // `To` is added to the value at the start
    bool From = false;     // plays from `To` back to the value at the start
    EEase Ease = EEase::OutQuad;
    float Duration = 1.0f; // s, >= 0
    float Delay = 0.0f;    // s; in a sequence, the pause before this step
    bool Join = false;     // in a sequence, starts together with the step before instead of after it

    // All fields (steps of a sequence); ValueFields leaves out the delay and the joining (a tween has its own).
    void Fields(FieldVisitor& v);
    void ValueFields(FieldVisitor& v);

    bool Started() const { return m_Captured; }
    // Reads the start value once.
    void Start(SceneObject& owner);
    // Sets the value at eased progress `t` (0..1) plus `increments` whole runs (loops that add up).
    void Apply(SceneObject& owner, float t, int increments);
    // The object is going away: the track leaves it alone from now on.
    void Forget(const SceneObject& object);

private:
    SceneObject* TargetOf(SceneObject& owner) const;
    bool Read(SceneObject& object, Vector4& value);
    void Write(SceneObject& object, const Vector4& value);
    void Report(SceneObject& object, const char* need);

    bool m_Captured = false;
    bool m_Lost = false;
    bool m_Reported = false;
    Vector4 m_Start{0.0f}, m_End{0.0f};
};

} // namespace engine
