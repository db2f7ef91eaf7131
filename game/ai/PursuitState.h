#pragma once
// A guard running after its target: the player in sight, a noise or the place where the player was last seen. It
// follows a moving target, and on reaching a place it marks it inspected.
#include "ai/AIState.h"

class EmoteSettings;

class PursuitState : public AIState {
public:
    explicit PursuitState(IAIEntity* entity);

    const char* Name() const override { return "pursues"; }

    float ReactivationDuration() const override { return 0.0f; }
    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    void OnDestinationReached() override;
    bool GetIsValid() const override;

private:
    const EmoteSettings* m_EmoteSettings = nullptr; // the alert emote, with the voice lines of the chase
};
