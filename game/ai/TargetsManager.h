#pragma once
// Picks a guard's current target each frame: the newest fact it has not inspected yet.
#include "ai/Target.h"

class IAIEntity;

class TargetsManager {
public:
    static constexpr float REACH_SAMPLE_RADIUS = 2.0f; // m a place may lie off the navmesh and still be a target

    explicit TargetsManager(IAIEntity* entity) : m_AIEntity(entity) {}

    void Update(float deltaTime);
    void Clean() { m_Target.Clear(); }

    Target& GetTarget() { return m_Target; }
    const Target& GetTarget() const { return m_Target; }
    bool HasTarget() const { return m_Target.Type != ETargetType::None; }
    // A target worth going after: not a player who hides still out of this guard's sight, not a place the guard
    // cannot walk to.
    bool HasValidTarget() const;

private:
    IAIEntity* m_AIEntity = nullptr;
    Target m_Target;
};
