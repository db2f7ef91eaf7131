#pragma once
// A guard walking to the next stop of its patrol route; after each stop it rests a while before walking on.
#include "ai/AIState.h"
#include "core/FloatRange.h"

class SensorWaypoints;

class PatrolState : public AIState {
public:
    explicit PatrolState(IAIEntity* entity);

    const char* Name() const override { return "patrols"; }

    FloatRange ReactivationDelay{2.0f, 5.0f}; // s of rest after a patrol, drawn at each exit

    SensorWaypoints* Sensor() const;
    float ReactivationDuration() const override { return ReactivationDelay.GetRandomValue(); }
    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    void OnDestinationReached() override;
    bool GetIsValid() const override;
};
