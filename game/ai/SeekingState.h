#pragma once
// A guard that has noticed something move in a hiding place in view: its suspicion fills while the hidden player
// moves (faster the nearer it is) and drains while it keeps still; full suspicion exposes the player, none makes
// the guard forget it.
#include "ai/AIState.h"

class AIConfig;
class ComponentEmotes;

class SeekingState : public AIState {
public:
    static constexpr float START_SUSPICION = 0.1f; // 0..1

    explicit SeekingState(IAIEntity* entity) : AIState(entity) {}

    // The rise of suspicion in `deltaTime` s of a hidden player moving `distance` m away: full in the config's
    // charge time at sight range, in proportion nearer; right at the guard, full at once.
    static float SuspicionCharge(float distance, float deltaTime, const AIConfig& config);

    const char* Name() const override { return "seeks"; }

    ComponentEmotes* Emotes() const;
    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    bool GetIsValid() const override;

private:
    void SetSuspicion(float suspicion);

    float m_Suspicion = 0.0f; // 0..1
};
