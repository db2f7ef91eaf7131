#pragma once
// A named sequence of tween steps in scene data (the busted overlay's animation, the item info's "InfoShow"): each
// step starts after the one before it (after its own delay) or together with it.
#include <string>
#include <vector>

#include "engine/ui/TweenBase.h"
#include "engine/ui/TweenTrack.h"

namespace engine {

class TweenSequence : public TweenBase {
public:
    const std::string& SequenceName() const { return m_SequenceName; }
    void SetSequenceName(std::string name) { m_SequenceName = std::move(name); }
    std::vector<TweenTrack>& Steps() { return m_Steps; }
    // Call after changing the steps from code.
    void Rebuild();
    // s from the start of a run to the start of a step.
    float StepStart(size_t step) const { return step < m_Starts.size() ? m_Starts[step] : 0.0f; }

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void ForgetObject(const SceneObject& object) override;

protected:
    float CycleDuration() const override { return m_Cycle; }
    void Evaluate(float time, int increments) override;
    void EvaluateStart() override;

private:
    std::string m_SequenceName;
    std::vector<TweenTrack> m_Steps;
    std::vector<float> m_Starts; // s
    float m_Cycle = 0.0f;        // s
};

} // namespace engine
