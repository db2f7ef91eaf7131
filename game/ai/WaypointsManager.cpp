/*
 * Serves patrol stops from the route on an agent's spawn point and keeps no state of its own; the
 * locks are held by the waypoints. An agent without an enemy spawn point gets an empty route, so
 * it is offered nothing and the route-wide release does nothing.
 */
#include "ai/WaypointsManager.h"

#include "ai/Agent.h"
#include "ai/PatrolWaypoint.h"
#include "engine/scene/Registry.h"
#include "gameplay/EnemySpawnPoint.h"

REGISTER_COMPONENT(WaypointsManager);

namespace {
const std::vector<PatrolWaypoint*> NO_ROUTE;

// Only guards placed at a guard's spawn point have a route.
const std::vector<PatrolWaypoint*>& RouteOf(const Agent* agent) {
    auto* point = agent ? dynamic_cast<const EnemySpawnPoint*>(agent->GetSpawnPoint()) : nullptr;
    return point ? point->PatrolWaypoints() : NO_ROUTE;
}
} // namespace

void WaypointsManager::GetAvailableWaypoints(const Agent* agent, std::vector<PatrolWaypoint*>& result) const {
    for (PatrolWaypoint* waypoint : RouteOf(agent)) {
        // The agent's own stop counts as open, so it stays on offer while still held.
        if (waypoint && (!waypoint->IsLocked() || waypoint->IsLockOwner(agent))) result.push_back(waypoint);
    }
}

bool WaypointsManager::LockWaypoint(Waypoint* waypoint, Agent* agent) const {
    auto* patrol = dynamic_cast<PatrolWaypoint*>(waypoint);
    if (!patrol || patrol->IsLocked()) return false;
    // Done only once the new stop is known to be free, so a request for a locked stop leaves the
    // old lock in place.
    ReleaseLockedPatrolWaypoints(agent);
    if (patrol->IsLocked()) return false;
    return patrol->Lock(agent);
}

bool WaypointsManager::ReleaseWaypoint(Waypoint* waypoint, const Agent* agent) const {
    auto* patrol = dynamic_cast<PatrolWaypoint*>(waypoint);
    if (!patrol || !patrol->IsLocked() || !patrol->IsLockOwner(agent)) return false;
    return patrol->ReleaseLock(agent, false);
}

void WaypointsManager::ReleaseLockedPatrolWaypoints(const Agent* agent) const {
    for (PatrolWaypoint* waypoint : RouteOf(agent)) {
        if (waypoint && waypoint->IsLocked() && waypoint->IsLockOwner(agent)) waypoint->ReleaseLock(agent, false);
    }
}
