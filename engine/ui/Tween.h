#pragma once
// A prepared tween in scene data: one value of its object (or of a target object) animated to an end value, e.g. a
// view's alpha fading out, or the wish counter's tutorial pointer bouncing forever.
#include "engine/ui/TweenBase.h"
#include "engine/ui/TweenTrack.h"

namespace engine {

class Tween : public TweenBase {
public:
    TweenTrack& Track() { return m_Track; }
    const TweenTrack& Track() const { return m_Track; }

    void Fields(FieldVisitor& v) override;
    void ForgetObject(const SceneObject& object) override { m_Track.Forget(object); }

protected:
    float CycleDuration() const override { return m_Track.Duration; }
    void Evaluate(float time, int increments) override;
    void EvaluateStart() override;

private:
    TweenTrack m_Track;
};

} // namespace engine
