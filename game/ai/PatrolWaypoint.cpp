/*
 * Keeps a stop's owner list free of duplicates and its lock with one guard at a time.
 */
#include "ai/PatrolWaypoint.h"

#include <algorithm>

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(PatrolWaypoint);

void PatrolWaypoint::RegisterOwner(Agent* agent) {
    if (!IsOwner(agent)) m_Owners.push_back(agent);
}

void PatrolWaypoint::UnregisterOwner(Agent* agent) {
    std::erase(m_Owners, agent);
    // A guard leaving the route would otherwise keep the stop locked for the others.
    if (m_LockOwner == agent) m_LockOwner = nullptr;
}

void PatrolWaypoint::Clear() {
    m_Owners.clear();
    m_LockOwner = nullptr;
}

bool PatrolWaypoint::IsOwner(const Agent* agent) const {
    return std::find(m_Owners.begin(), m_Owners.end(), agent) != m_Owners.end();
}

bool PatrolWaypoint::Lock(Agent* agent) {
    // Refuses the holder too, so a second Lock by the same guard returns false.
    if (IsLocked()) return false;
    m_LockOwner = agent;
    return true;
}

bool PatrolWaypoint::ReleaseLock(const Agent* agent, bool force) {
    if (m_LockOwner != agent && !force) return false;
    m_LockOwner = nullptr;
    return true;
}
