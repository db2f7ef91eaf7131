#pragma once
// A path over the navmesh: its corner points from start to end and whether it reaches the target. Made once and
// reused by every query (it holds its corners itself, so queries allocate nothing).
#include <array>
#include <span>

#include "engine/core/Math.h"

namespace engine {

enum class ENavMeshPathStatus {
    Complete, // reaches the target
    Partial,  // ends at the reachable point nearest the target
    Invalid   // no path
};

class NavMeshPath {
public:
    static constexpr int MAX_CORNERS = 256;

    ENavMeshPathStatus Status() const { return m_Status; }
    int CornerCount() const { return m_Count; }
    std::span<const Vector3> Corners() const { return std::span<const Vector3>(m_Corners.data(), size_t(m_Count)); }
    void Clear() {
        m_Count = 0;
        m_Status = ENavMeshPathStatus::Invalid;
    }

private:
    friend class NavMesh;
    std::array<Vector3, MAX_CORNERS> m_Corners{};
    int m_Count = 0;
    ENavMeshPathStatus m_Status = ENavMeshPathStatus::Invalid;
};

} // namespace engine
