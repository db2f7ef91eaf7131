#pragma once
// A guard's sense of its patrol route: picks the next stop when a patrol starts, in the route's order or at random,
// visiting every stop once per round and never the one just left, and skipping stops other guards hold.
#include <cstddef>
#include <vector>

#include "ai/SensorBase.h"

class PatrolWaypoint;
class Waypoint;
class WaypointsManager;

class SensorWaypoints : public SensorBase {
public:
    static constexpr size_t CAPACITY = 64; // stops of one route; more only grows the lists

    explicit SensorWaypoints(Agent* owner);

    Waypoint* CurrentWaypoint() const { return m_CurrentWaypoint; }
    Waypoint* LastWaypoint() const { return m_LastWaypoint; }
    // Whether any stop of the route is free for this guard (the patrol can start).
    bool HasPatrolWaypoints();
    // Chooses and locks the next stop; false when none is free. The guard heads for it even without the lock.
    bool PlanNextWaypoint();
    // Gives the stop back and remembers it as the one just left.
    void FinishCurrentWaypoint();

protected:
    void OnInitialize() override;
    void OnClean() override;

private:
    bool LoadAvailableWaypoints();

    Waypoint* m_CurrentWaypoint = nullptr;
    Waypoint* m_LastWaypoint = nullptr;
    std::vector<PatrolWaypoint*> m_AvailableWaypoints;
    std::vector<PatrolWaypoint*> m_UsedWaypoints; // chosen this round, in the order chosen
    std::vector<PatrolWaypoint*> m_WorkingList;
    WaypointsManager* m_Manager = nullptr;
};
