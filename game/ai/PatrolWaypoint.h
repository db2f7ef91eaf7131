#pragma once
// A stop of guards' patrol routes. Routes may share a stop; the lock says which guard is heading for it or standing
// at it, so two guards sharing a route do not walk to the same stop at once.
#include <vector>

#include "ai/Waypoint.h"

class Agent;

class PatrolWaypoint : public Waypoint {
public:
    PatrolWaypoint() { m_Owners.reserve(8); }

    // The guards whose route lists this stop, kept by the spawn manager.
    void RegisterOwner(Agent* agent);
    // Also unlocks when that guard held the lock.
    void UnregisterOwner(Agent* agent);
    void Clear();
    bool IsOwner(const Agent* agent) const;
    // Asking with no agent is true while unlocked.
    bool IsLockOwner(const Agent* agent) const { return m_LockOwner == agent; }

    bool IsLocked() const { return m_LockOwner != nullptr; }
    Agent* LockOwner() const { return m_LockOwner; }
    // False when someone holds it already.
    bool Lock(Agent* agent);
    // False when `agent` does not hold it, unless forced.
    bool ReleaseLock(const Agent* agent, bool force);

private:
    std::vector<Agent*> m_Owners;
    Agent* m_LockOwner = nullptr;
};
