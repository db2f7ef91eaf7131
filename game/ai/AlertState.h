#pragma once
// A guard searching around a place it has reached (a noise, where the player was last seen): it wanders near the
// spot and looks about until the search time is over or the memory of the place goes.
#include "ai/AIState.h"
#include "ai/Fact.h"

class AlertState : public AIState {
public:
    static constexpr float SEARCH_RADIUS = 5.0f;    // m around the spot
    static constexpr float GO_TO_RETRY_TIME = 1.0f; // s before another wander point when one is unreachable

    explicit AlertState(IAIEntity* entity) : AIState(entity) {}

    const char* Name() const override { return "searches"; }

    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    void OnDestinationReached() override;
    bool GetIsValid() const override;

private:
    // The inspected fact to search: the newest lost sighting, else the newest noise; none when it is not inspected.
    Fact* FactToSearch() const;
    // The fact still in the guard's memory, else none.
    Fact* HeldFact() const;
    void ChooseLookDirection();

    float m_EndTime = 0.0f; // s left
    FactRef m_Fact;
    float m_LookAtTimer = 0.0f; // s
    float m_GoToTimer = 0.0f;   // s
    engine::Vector3 m_LookAtPosition{0.0f};
    engine::Vector3 m_GoToPosition{0.0f};
    engine::Vector3 m_AlertPosition{0.0f};
};
