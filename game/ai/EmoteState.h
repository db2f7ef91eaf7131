#pragma once
// A guard walking to the emote point it was given and performing there (a chat, a stretch) for the emote's time.
#include "ai/AIState.h"

class ComponentEmotes;

class EmoteState : public AIState {
public:
    explicit EmoteState(IAIEntity* entity) : AIState(entity) {}

    const char* Name() const override { return "emotes"; }

    ComponentEmotes* Emotes() const;
    void OnEnterState() override { m_IsPositionReached = false; }
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    void OnDestinationReached() override;
    bool GetIsValid() const override;

private:
    bool m_IsPositionReached = false;
};
