#pragma once
// Where a guard robot stands at the start of a game (or appears when a trigger asks, for on-demand points).
#include <vector>

#include "gameplay/AgentSpawnPoint.h"

class PatrolWaypoint;

class EnemySpawnPoint : public AgentSpawnPoint {
public:
    bool IsOnDemand() const { return m_IsOnDemand; }
    bool IsRandomPatrol() const { return m_IsRandomPatrol; }
    // The guard's patrol route, in the order the level lists it.
    const std::vector<PatrolWaypoint*>& PatrolWaypoints() const { return m_PatrolWaypoints; }
    void Fields(engine::FieldVisitor& v) override;

private:
    bool m_IsOnDemand = false;
    bool m_IsRandomPatrol = false;
    std::vector<PatrolWaypoint*> m_PatrolWaypoints;
};
