/*
 * Drives a single track from the base's clock, turning seconds into progress from 0 to 1.
 */
#include "engine/ui/Tween.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Tween);

void Tween::Fields(FieldVisitor& v) {
    TweenBase::Fields(v);
    m_Track.ValueFields(v);
}

void Tween::Evaluate(float time, int increments) {
    m_Track.Start(*GetObject());
    // A zero duration jumps to the end value.
    m_Track.Apply(*GetObject(), m_Track.Duration > 0.0f ? time / m_Track.Duration : 1.0f, increments);
}

void Tween::EvaluateStart() {
    if (m_Track.Started()) m_Track.Apply(*GetObject(), 0.0f, 0);
}

} // namespace engine
