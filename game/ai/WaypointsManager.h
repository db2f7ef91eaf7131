#pragma once
// Answers the patrol questions of a guard from the route of its spawn point: which stops are free for it, and
// takes and gives back their locks.
#include <vector>

#include "gameplay/GameplayManager.h"

class Agent;
class PatrolWaypoint;
class Waypoint;

class WaypointsManager : public GameplayManager {
public:
    // Appends the route's stops, in the route's order, that are free or held by `agent`.
    void GetAvailableWaypoints(const Agent* agent, std::vector<PatrolWaypoint*>& result) const;
    // A guard holds at most one stop: taking one gives back the one it held.
    bool LockWaypoint(Waypoint* waypoint, Agent* agent) const;
    bool ReleaseWaypoint(Waypoint* waypoint, const Agent* agent) const;
    void ReleaseLockedPatrolWaypoints(const Agent* agent) const;
};
