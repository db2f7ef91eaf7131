#include "engine/ui/TweenSequence.h"

#include <algorithm>

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(TweenSequence);

void TweenSequence::Rebuild() {
    m_Starts.resize(m_Steps.size());
    float cursor = 0.0f, lastStart = 0.0f;
    for (size_t i = 0; i < m_Steps.size(); ++i) {
        TweenTrack& s = m_Steps[i];
        s.Duration = std::max(s.Duration, 0.0f);
        s.Delay = std::max(s.Delay, 0.0f);
        float start = (s.Join && i > 0 ? lastStart : cursor) + s.Delay;
        m_Starts[i] = start;
        lastStart = start;
        cursor = std::max(cursor, start + s.Duration);
    }
    m_Cycle = cursor;
}

void TweenSequence::Evaluate(float time, int increments) {
    // Played before its object ever woke (made inactive), or with steps changed since: lay the steps out first.
    if (m_Starts.size() != m_Steps.size()) Rebuild();
    SceneObject& owner = *GetObject();
    // Steps not reached yet show their start, latest first, so a value several steps animate ends up at the
    // start of the earliest; then the reached ones play in order.
    for (size_t i = m_Steps.size(); i-- > 0;) {
        if (time < m_Starts[i] && m_Steps[i].Started()) m_Steps[i].Apply(owner, 0.0f, increments);
    }
    for (size_t i = 0; i < m_Steps.size(); ++i) {
        TweenTrack& s = m_Steps[i];
        if (time < m_Starts[i]) continue;
        s.Start(owner);
        float t = s.Duration > 0.0f ? (time - m_Starts[i]) / s.Duration : 1.0f;
        s.Apply(owner, std::min(t, 1.0f), increments);
    }
}

void TweenSequence::EvaluateStart() {
    SceneObject& owner = *GetObject();
    for (size_t i = m_Steps.size(); i-- > 0;) {
        if (m_Steps[i].Started()) m_Steps[i].Apply(owner, 0.0f, 0);
    }
}

void TweenSequence::ForgetObject(const SceneObject& object) {
    for (TweenTrack& s : m_Steps)
        s.Forget(object);
}

void TweenSequence::Fields(FieldVisitor& v) {
    TweenBase::Fields(v);
    Field(v, "SequenceName", m_SequenceName);
    Field(v, "Steps", m_Steps);
}

void TweenSequence::OnAwake() {
    Rebuild();
}

} // namespace engine
