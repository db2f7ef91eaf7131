#pragma once
// A guard that has noticed something move in a hiding place in view: its suspicion fills while the hidden player
// moves (faster the nearer it is) and drains while it keeps still; full suspicion exposes the player, none makes
// the guard forget it.
#include "ai/AIState.h"

class ComponentEmotes;

class SeekingState : public AIState {
public:
    static constexpr float START_SUSPICION = 0.1f; // 0..1

    explicit SeekingState(IAIEntity* entity) : AIState(entity) {}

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
