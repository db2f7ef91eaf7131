#pragma once
// A built navmesh (one Detour tile), its query object with its scratch buffers, and the off-mesh links baked into
// it. Polygon flags carry the area bit (1 << area); links carry LINK_FLAG too, or no flag at all while closed.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class OffMeshLink;

constexpr unsigned short NAV_LINK_FLAG = 0x8000;
constexpr unsigned short NAV_AREA_FLAGS = 0x7FFF;
// m: how far off the mesh a path's ends, a destination or an agent may be.
inline const Vector3 NAV_END_EXTENTS{1.0f, 1.0f, 1.0f};

// What a navmesh is built for (NavMeshSettings, or its defaults).
struct NavMeshBuildSettings {
    float AgentRadius = 0.5f;   // m
    float AgentHeight = 2.0f;   // m
    float AgentClimb = 0.4f;    // m
    float AgentSlope = 45.0f;   // degrees
    float CellSize = 0.0f;      // m; 0: agentRadius / 3
    float CellHeight = 0.0f;    // m; 0: cellSize / 2
    float MinRegionArea = 2.0f; // m²
};

struct NavLink {
    OffMeshLink* Link = nullptr; // none once the link went away
    Vector3 Start{0.0f}, End{0.0f};
    bool BiDirectional = true;
    int Area = 0;
    float Radius = 0.5f;
    dtPolyRef Ref = 0; // its polygon; 0 when it did not make it into the mesh
};

class NavMeshData {
public:
    static constexpr int MAX_POLYS = 1024; // polygons on one path
    static constexpr int MAX_NODES = 4096; // search nodes of one query

    NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, std::vector<NavLink> links);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& Mesh() { return *m_Mesh; }
    const dtNavMesh& Mesh() const { return *m_Mesh; }
    dtNavMeshQuery& Query() { return *m_Query; }
    const NavMeshBuildSettings& Settings() const { return m_Settings; }
    std::vector<NavLink>& Links() { return m_Links; }

    // The link of an off-mesh polygon, -1 for an ordinary polygon.
    int LinkIndexOf(dtPolyRef ref) const;
    bool LinkOpen(int index) const;
    void RefreshLink(int index);
    void RefreshLinks();

    static dtQueryFilter Filter(int areaMask);
    // The nearest polygon within a box around `position`; false when there is none.
    bool Nearest(const Vector3& position, const Vector3& halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                 Vector3& nearest);
    // A polygon path into Polys(); 0 when there is none. `partial` when it stops short of the target.
    int FindPath(dtPolyRef from, dtPolyRef to, const Vector3& fromPos, const Vector3& toPos,
                 const dtQueryFilter& filter, bool& partial);
    const dtPolyRef* Polys() const { return m_Polys.data(); }
    // The corners of the path FindPath found last (`count` polygons), from `fromPos` to `toPos` (clamped to the
    // path's last polygon); returns how many. Corner i is Corner(i).
    int Corners(const Vector3& fromPos, const Vector3& toPos, int count);
    Vector3 Corner(int i) const {
        return Vector3(m_Straight[size_t(i) * 3], m_Straight[size_t(i) * 3 + 1], m_Straight[size_t(i) * 3 + 2]);
    }

private:
    dtNavMesh* m_Mesh;
    dtNavMeshQuery* m_Query;
    NavMeshBuildSettings m_Settings;
    std::vector<NavLink> m_Links;
    std::array<dtPolyRef, MAX_POLYS> m_Polys{};
    std::array<float, NavMeshPath::MAX_CORNERS * 3> m_Straight{};
};

} // namespace engine
