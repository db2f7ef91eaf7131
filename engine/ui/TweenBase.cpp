/*
 * Keeps the clock of a tween and turns it into a time within one run, which subclasses convert
 * into values. Advance adds frame time while playing, and Goto takes off the delay, finds the run,
 * applies the loop type and calls Evaluate. Once complete, a tween ignores Play until Restart or
 * Rewind clears the flag.
 */
#include "engine/ui/TweenBase.h"

#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

float TweenBase::Duration(bool includeLoops) const {
    float cycle = CycleDuration();
    if (!includeLoops) return cycle;
    if (m_Loops < 0) return FOREVER;
    return cycle * float(std::max(m_Loops, 1));
}

void TweenBase::Play() {
    if (m_Complete) return;
    m_Playing = true;
    // Shows the first value in this call when there is no delay, instead of waiting for the next
    // Advance.
    if (m_Position <= 0.0f) Goto(0.0f);
}

void TweenBase::Restart() {
    m_Complete = false;
    m_Position = 0.0f;
    // Goto writes nothing during the delay, so the start values are put back here first.
    EvaluateStart();
    m_Playing = true;
    Goto(0.0f);
}

void TweenBase::Rewind() {
    m_Playing = false;
    m_Complete = false;
    m_Position = 0.0f;
    EvaluateStart();
}

void TweenBase::Stop() {
    m_Playing = false;
}

void TweenBase::Complete() {
    if (m_Loops < 0) return; // an endless tween has no end to jump to
    m_Playing = true;
    Goto(m_Delay + Duration(true));
}

void TweenBase::Advance(float scaledDt, float unscaledDt) {
    if (!m_Playing) return;
    Goto(m_Position + (m_IgnoreTimeScale ? unscaledDt : scaledDt));
}

void TweenBase::Goto(float position) {
    m_Position = position;
    float t = position - m_Delay;
    if (t < 0.0f) return; // still waiting
    float cycle = CycleDuration();
    int runs = m_Loops < 0 ? -1 : std::max(m_Loops, 1);
    int loop = 0;
    float within = 0.0f;
    bool done = false;
    // Avoids dividing by zero: a finite tween without length ends at once, an endless one stays at
    // time 0.
    if (cycle <= 0.0f) {
        loop = runs < 0 ? 0 : runs - 1;
        within = 0.0f;
        done = runs >= 0;
    } else {
        // With a delay of 1, a cycle of 2 and position 3.5, t is 2.5, so loop is 1 and within is
        // 0.5; Yoyo then evaluates at 1.5.
        loop = int(std::floor(t / cycle));
        within = t - float(loop) * cycle;
        if (runs >= 0 && loop >= runs) {
            // Held at the end of the last run, however far the frame overshot. A Yoyo of two runs
            // therefore finishes at time 0, back at its start.
            loop = runs - 1;
            within = cycle;
            done = true;
        }
    }
    bool backwards = m_LoopType == ELoopType::Yoyo && (loop % 2) == 1;
    int increments = m_LoopType == ELoopType::Incremental ? loop : 0;
    Evaluate(backwards ? cycle - within : within, increments);
    if (done) {
        m_Playing = false;
        m_Complete = true;
    }
}

namespace {
template <class F> int ForEachWithId(SceneObject& root, std::string_view id, F f) {
    std::vector<TweenBase*> tweens;
    root.GetComponentsInChildren(tweens, true);
    int count = 0;
    for (TweenBase* t : tweens) {
        if (t->Id() != id) continue;
        f(*t);
        ++count;
    }
    return count;
}
} // namespace

int TweenBase::PlayById(SceneObject& root, std::string_view id) {
    return ForEachWithId(root, id, [](TweenBase& t) { t.Play(); });
}

int TweenBase::RestartById(SceneObject& root, std::string_view id) {
    return ForEachWithId(root, id, [](TweenBase& t) { t.Restart(); });
}

int TweenBase::PlayById(std::string_view id) {
    std::vector<TweenBase*> tweens;
    World::Instance().FindComponents(tweens, true);
    int count = 0;
    for (TweenBase* t : tweens) {
        if (t->Id() != id) continue;
        t->Play();
        // Counts matches, including complete tweens that Play leaves alone.
        ++count;
    }
    return count;
}

void TweenBase::Fields(FieldVisitor& v) {
    Field(v, "Id", m_Id);
    Field(v, "Delay", m_Delay);
    Field(v, "Loops", m_Loops);
    Field(v, "LoopType", m_LoopType);
    Field(v, "IgnoreTimeScale", m_IgnoreTimeScale);
    Field(v, "AutoPlay", m_AutoPlay);
}

void TweenBase::OnEnable() {
    UISystem::Instance().AddTween(this);
}
void TweenBase::OnDisable() {
    UISystem::Instance().RemoveTween(this);
}

void TweenBase::OnStart() {
    if (m_AutoPlay && !m_Playing && !m_Complete) Play();
}

} // namespace engine
