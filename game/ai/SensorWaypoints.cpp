/*
 * Plans a patrol as rounds over the route of the guard's spawn point. Planning first finishes the
 * current stop, then asks the waypoints manager for the stops open to this guard, drops those
 * already used this round, and locks the one it picks. The used list and the last stop carry the
 * round from one plan to the next.
 */
#include "ai/SensorWaypoints.h"

#include "ai/Agent.h"
#include "ai/PatrolWaypoint.h"
#include "ai/WaypointsManager.h"
#include "core/ListUtils.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"

SensorWaypoints::SensorWaypoints(Agent* owner) : SensorBase(owner) {
    m_AvailableWaypoints.reserve(CAPACITY);
    m_UsedWaypoints.reserve(CAPACITY);
    m_WorkingList.reserve(CAPACITY);
}

void SensorWaypoints::OnInitialize() {
    GameplayDirector* director = Owner() ? Owner()->GetGameplayDirector() : nullptr;
    m_Manager = director ? director->GetWaypointsManager() : nullptr;
}

void SensorWaypoints::OnClean() {
    m_UsedWaypoints.clear();
    m_AvailableWaypoints.clear();
}

bool SensorWaypoints::HasPatrolWaypoints() {
    m_AvailableWaypoints.clear();
    if (m_Manager) m_Manager->GetAvailableWaypoints(Owner(), m_AvailableWaypoints);
    return !m_AvailableWaypoints.empty();
}

bool SensorWaypoints::LoadAvailableWaypoints() {
    if (!HasPatrolWaypoints()) return false;
    m_WorkingList.assign(m_AvailableWaypoints.begin(), m_AvailableWaypoints.end());
    // Runs from the back so that an erase shifts only entries already checked.
    for (size_t i = m_AvailableWaypoints.size(); i-- > 0;) {
        PatrolWaypoint* candidate = m_AvailableWaypoints[i];
        if (ListUtils::Contains(m_UsedWaypoints, candidate) || candidate == m_LastWaypoint)
            m_AvailableWaypoints.erase(m_AvailableWaypoints.begin() + ptrdiff_t(i));
    }
    // With stops A, B and C all free and taken in order, the fourth plan finds all three used,
    // gets them back here and picks A again.
    if (m_AvailableWaypoints.empty()) {
        // The round is over: every stop of the last round is a candidate again, held or just left included.
        m_AvailableWaypoints.insert(m_AvailableWaypoints.end(), m_UsedWaypoints.begin(), m_UsedWaypoints.end());
        m_UsedWaypoints.clear();
    }
    return !m_AvailableWaypoints.empty();
}

bool SensorWaypoints::PlanNextWaypoint() {
    FinishCurrentWaypoint();
    // Success also means there is a manager and an owner whose spawn point has a route, since
    // without them the list stays empty; the lines below rely on that.
    if (!LoadAvailableWaypoints()) return false;
    auto* point = dynamic_cast<const EnemySpawnPoint*>(Owner()->GetSpawnPoint());
    int index = point && point->IsRandomPatrol() ? ListUtils::GetRandomElementIndex(m_AvailableWaypoints) : 0;
    PatrolWaypoint* next = m_AvailableWaypoints[size_t(index)];
    m_CurrentWaypoint = next;
    ListUtils::AddUnique(m_UsedWaypoints, next);
    m_Manager->LockWaypoint(next, Owner());
    return true;
}

void SensorWaypoints::FinishCurrentWaypoint() {
    if (!m_CurrentWaypoint) return;
    if (m_Manager) m_Manager->ReleaseWaypoint(m_CurrentWaypoint, Owner());
    m_LastWaypoint = m_CurrentWaypoint;
    m_CurrentWaypoint = nullptr;
}
