#pragma once
// A guard held by a decoy: it walks to a spot near the decoy, on the decoy's floor, and stands watching it for as
// long as the charm lasts.
#include "ai/AIState.h"

class GameplayEffect;

class CharmedState : public AIState {
public:
    static constexpr float WATCH_MIN_DISTANCE = 1.0f; // m, the nearest scale of the watch point's offset
    static constexpr float WATCH_MAX_DISTANCE = 5.0f; // m from the decoy, horizontally
    static constexpr float WATCH_SAFE_RADIUS = 3.0f;  // m the watch point may lie off the navmesh

    explicit CharmedState(IAIEntity* entity) : AIState(entity) {}

    const char* Name() const override { return "is charmed"; }

    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdate(float deltaTime) override;
    void OnDestinationReached() override;
    bool GetIsValid() const override;

    const engine::Vector3& WatchPoint() const { return m_Position; }

private:
    engine::Vector3 ChooseWatchPoint() const;

    bool m_IsPositionReached = false;
    engine::Vector3 m_Position{0.0f}; // the watch point
    GameplayEffect* m_Effect = nullptr;
};
