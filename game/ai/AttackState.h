#pragma once
// A guard catching the player within reach. The catch halts the game; the guard holds the attack for a moment
// once the game runs again.
#include "ai/AIState.h"

class EmoteSettings;

class AttackState : public AIState {
public:
    static constexpr float ATTACK_DURATION = 1.5f; // s of running game after the catch

    explicit AttackState(IAIEntity* entity);

    const char* Name() const override { return "attacks"; }

    float ReactivationDuration() const override { return 0.0f; }
    void OnEnterState() override;
    void OnExitState() override { m_EndTime = 0.0f; }
    void OnUpdate(float deltaTime) override;
    bool GetIsValid() const override;

private:
    float m_EndTime = 0.0f;                 // s left
    const EmoteSettings* m_Emote = nullptr; // its sounds: the guard's shout at the catch
};
