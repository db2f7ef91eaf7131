#pragma once
// An interactive object with an animator: a use sets its "interaction" bool and, with a duration, keeps it running
// (with its running sound) for that long before it winds down again.
#include <limits>
#include <string_view>

#include "world/InteractiveObject.h"

namespace engine {
class Animator;
}

class AnimatedInteractiveObject : public InteractiveObject {
public:
    bool IsRunning() const { return m_FinishTime != NOT_RUNNING; }
    engine::Animator* GetAnimator() const { return m_Animator; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    static constexpr float NOT_RUNNING = std::numeric_limits<float>::lowest();

    void OnInitialized() override;
    void OnInteraction(Agent* agent) override;
    virtual void OnDeactivated() {}

    // Animator parameters by name; a parameter the animator lacks is neither written nor read (false, 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

private:
    float m_Duration = 0.0f; // s a use keeps it running; 0 or less: no running state
    const engine::AudioClip* m_RunningSound = nullptr;
    engine::Animator* m_Animator = nullptr;
    float m_FinishTime = NOT_RUNNING; // s of running left
};
