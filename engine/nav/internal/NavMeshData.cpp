/*
 * Owns a finished Detour mesh with its query object and links, and answers nearest-point and path
 * queries on it. FindPath leaves its polygons in m_Polys, and Corners pulls them into corner
 * points in m_Straight, so the two go in pairs, with no other FindPath between them.
 */
#include "engine/nav/internal/NavMeshData.h"

#include <DetourCommon.h>

#include "engine/nav/OffMeshLink.h"

namespace engine {

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, std::vector<NavLink> links)
    : m_Mesh(mesh), m_Query(dtAllocNavMeshQuery()), m_Settings(settings), m_Links(std::move(links)) {
    m_Query->init(m_Mesh, MAX_NODES);
}

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(m_Query);
    dtFreeNavMesh(m_Mesh);
}

int NavMeshData::LinkIndexOf(dtPolyRef ref) const {
    const dtOffMeshConnection* con = m_Mesh->getOffMeshConnectionByRef(ref);
    // -1 for ordinary ground polygons, which have no connection.
    return con && con->userId < m_Links.size() ? int(con->userId) : -1;
}

bool NavMeshData::LinkOpen(int index) const {
    const NavLink& l = m_Links[size_t(index)];
    return l.Link && l.Link->IsOpen();
}

void NavMeshData::RefreshLink(int index) {
    const NavLink& l = m_Links[size_t(index)];
    if (!l.Ref) return;
    // An open link in area 2 gets bit 4 and the link flag. A closed one gets 0, which no include
    // mask matches, so every search passes it by.
    unsigned short flags = LinkOpen(index) ? (unsigned short)((1u << l.Area) | NAV_LINK_FLAG) : 0;
    m_Mesh->setPolyFlags(l.Ref, flags);
}

void NavMeshData::RefreshLinks() {
    for (size_t i = 0; i < m_Links.size(); ++i)
        RefreshLink(int(i));
}

dtQueryFilter NavMeshData::Filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags((unsigned short)(unsigned(areaMask) & NAV_AREA_FLAGS));
    // Nothing is excluded, so paths may cross open links, unlike in the crowd's filters.
    filter.setExcludeFlags(0);
    return filter;
}

bool NavMeshData::Nearest(const Vector3& position, const Vector3& halfExtents, const dtQueryFilter& filter,
                          dtPolyRef& ref, Vector3& nearest) {
    ref = 0;
    float point[3];
    dtStatus status = m_Query->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, point);
    if (dtStatusFailed(status) || !ref) return false;
    nearest = Vector3(point[0], point[1], point[2]);
    return true;
}

int NavMeshData::FindPath(dtPolyRef from, dtPolyRef to, const Vector3& fromPos, const Vector3& toPos,
                          const dtQueryFilter& filter, bool& partial) {
    int count = 0;
    dtStatus status = m_Query->findPath(from, to, &fromPos.x, &toPos.x, &filter, m_Polys.data(), &count, MAX_POLYS);
    if (dtStatusFailed(status) || count == 0) return 0;
    // Also partial when the polygons simply end somewhere else than asked. On the failure return
    // above, `partial` is left untouched.
    partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || m_Polys[size_t(count - 1)] != to;
    return count;
}

int NavMeshData::Corners(const Vector3& fromPos, const Vector3& toPos, int count) {
    float end[3];
    dtVcopy(end, &toPos.x);
    // A partial path stops short of the target, so its end is pulled to the last polygon; a target
    // already within that polygon stays put. Needs a count of at least 1.
    m_Query->closestPointOnPolyBoundary(m_Polys[size_t(count - 1)], &toPos.x, end);
    int corners = 0;
    m_Query->findStraightPath(&fromPos.x, end, m_Polys.data(), count, m_Straight.data(), nullptr, nullptr, &corners,
                              NavMeshPath::MAX_CORNERS);
    return corners;
}

} // namespace engine
