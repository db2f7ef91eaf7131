#pragma once
// A guard standing where it is for a while, now and then turning to look somewhere near; the state it falls back
// to when nothing else wants to run.
#include "ai/AIState.h"

class IdleState : public AIState {
public:
    static constexpr float LOOK_AT_RADIUS = 5.0f; // m around the guard

    explicit IdleState(IAIEntity* entity);

    const char* Name() const override { return "idles"; }

    float ReactivationDuration() const override { return 0.0f; }
    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    bool GetIsValid() const override;

private:
    float m_StateEndTimer = 0.0f; // s
    float m_LookAtTimer = 0.0f;   // s
    engine::Vector3 m_LookAtPosition{0.0f};
};
