#pragma once
// The slot of a guard switched off: never chosen, ahead of every other state.
#include "ai/AIState.h"

class DisabledState : public AIState {
public:
    explicit DisabledState(IAIEntity* entity) : AIState(entity) {}

    const char* Name() const override { return "is disabled"; }
    bool GetIsValid() const override { return false; }
};
