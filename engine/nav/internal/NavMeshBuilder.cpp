/*
 * Turns collected triangles and links into a single-tile Detour navmesh. All input has to be added
 * before the first Advance, which then runs one stage per call, each reading what the stages
 * before it left in the members. A stage that fails logs why and ends the build, so TakeResult
 * gives null. Finish converts the Recast meshes to Detour data, finds out which links were joined
 * at both ends, and hands mesh and links over to a NavMeshData.
 */
#include "engine/nav/internal/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/scene/Place.h"

namespace engine {

namespace {
// In running order: Advance counts up through these and uses the stage as index into
// STAGE_PROGRESS, which has no entry for DONE.
enum EStage { RASTERIZE = 0, FILTER, REGIONS, POLYGONS, DETAIL, FINISH, DONE };
constexpr float STAGE_PROGRESS[] = {0.2f, 0.4f, 0.6f, 0.75f, 0.9f, 1.0f};
constexpr float MIN_CELL = 0.05f;       // m
constexpr float MAX_EDGE = 12.0f;       // m: longest polygon edge along walls
constexpr float MAX_ERROR = 1.3f;       // cells: how far simplified outlines may stray
// In cells, not m²: with cells of 0.25 m this is 25 m².
constexpr int MERGE_REGION_CELLS = 400; // regions smaller than this merge into bigger ones
} // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshBuildSettings& settings, std::string source)
    : m_Settings(settings), m_Source(std::move(source)) {}

// A build can end at any stage, so some of these may still be null, which Recast's free functions
// accept.
NavMeshBuilder::~NavMeshBuilder() {
    rcFreeHeightField(m_Solid);
    rcFreeCompactHeightfield(m_Compact);
    rcFreeContourSet(m_Contours);
    rcFreePolyMesh(m_Polys);
    rcFreePolyMeshDetail(m_Detail);
}

void NavMeshBuilder::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, int area) {
    // The indices of each call start at 0, so they are shifted past the vertices already there:
    // after 100 vertices, index 3 becomes 103.
    int base = int(m_Vertices.size() / 3);
    for (const Vector3& v : vertices)
        m_Vertices.insert(m_Vertices.end(), {v.x, v.y, v.z});
    // Compared with the upward part of the unit normal: at 45 degrees a triangle needs more than
    // about 0.707. Walls and faces that look down fall below it and only block.
    float walkable = std::cos(m_Settings.AgentSlope * Math::DEG2RAD);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& a = vertices[size_t(triangles[i])];
        Vector3 n = Math::Normalize(
            Math::Cross(vertices[size_t(triangles[i + 1])] - a, vertices[size_t(triangles[i + 2])] - a));
        bool floor = n.y > walkable && area != NOT_WALKABLE;
        // Recast keeps 0 for unwalkable, so areas are stored one higher (area 0 as 1) until Finish
        // takes the one off again.
        m_Areas.push_back(floor ? (unsigned char)(area + 1) : RC_NULL_AREA);
        m_Triangles.insert(m_Triangles.end(), {base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]});
    }
}

void NavMeshBuilder::AddLink(const NavLink& link) {
    m_Links.push_back(link);
}

void NavMeshBuilder::Fail(const std::string& why) {
    Log::Warning(m_Source + ": " + why + "; there is no navmesh");
    m_Stage = DONE;
}

bool NavMeshBuilder::Advance(float& progress) {
    bool ok = true;
    switch (m_Stage) {
    case RASTERIZE:
        ok = Rasterize();
        break;
    case FILTER:
        ok = Filter();
        break;
    case REGIONS:
        ok = Regions();
        break;
    case POLYGONS:
        ok = Polygons();
        break;
    case DETAIL:
        ok = Detail();
        break;
    case FINISH:
        ok = Finish();
        break;
    default:
        progress = 1.0f;
        return true;
    }
    // After a failure the bar still runs to its end and the caller is told the build is over; the
    // missing result is the only sign.
    if (m_Stage == DONE || !ok) {
        progress = 1.0f;
        m_Stage = DONE;
        return true;
    }
    // Read before the stage counts up: rasterizing reports 0.2, and Finish reports 1.0 and returns
    // true in the same call.
    progress = STAGE_PROGRESS[m_Stage];
    return ++m_Stage == DONE;
}

bool NavMeshBuilder::Rasterize() {
    if (m_Triangles.empty() ||
        std::none_of(m_Areas.begin(), m_Areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        Fail("no walkable collider surface");
        return false;
    }
    const NavMeshBuildSettings& s = m_Settings;
    rcConfig& c = m_Config;
    // A radius of 0.6 gives cells of 0.2 m and height steps of 0.1 m. The lower limit holds back
    // only the derived size: a radius of 0.09 gives 0.05, not 0.03, while a size set by hand is
    // used as it is.
    c.cs = s.CellSize > 0.0f ? s.CellSize : std::max(MIN_CELL, s.AgentRadius / 3.0f);
    c.ch = s.CellHeight > 0.0f ? s.CellHeight : c.cs * 0.5f;
    c.walkableSlopeAngle = s.AgentSlope;
    // Rounded to the strict side, so that the grid never grants more than the agent can do. With
    // cells of 0.3 and steps of 0.2, a height of 2.1 needs 11 steps, a climb of 0.5 allows 2, and
    // a radius of 0.5 takes 2 cells.
    c.walkableHeight = int(std::ceil(s.AgentHeight / c.ch));
    c.walkableClimb = int(std::floor(s.AgentClimb / c.ch));
    c.walkableRadius = int(std::ceil(s.AgentRadius / c.cs));
    c.maxEdgeLen = int(MAX_EDGE / c.cs);
    c.maxSimplificationError = MAX_ERROR;
    // From m² to cells: 2 m² with cells of 0.25 m is 32 cells.
    c.minRegionArea = int(s.MinRegionArea / (c.cs * c.cs));
    c.mergeRegionArea = MERGE_REGION_CELLS;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    int vertexCount = int(m_Vertices.size() / 3);
    rcCalcBounds(m_Vertices.data(), vertexCount, c.bmin, c.bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    m_Solid = rcAllocHeightfield();
    if (!m_Solid || !rcCreateHeightfield(&m_Context, *m_Solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch) ||
        !rcRasterizeTriangles(&m_Context, m_Vertices.data(), vertexCount, m_Triangles.data(), m_Areas.data(),
                              int(m_Areas.size()), *m_Solid, c.walkableClimb)) {
        Fail("the walkable colliders cannot be rasterized");
        return false;
    }
    return true;
}

bool NavMeshBuilder::Filter() {
    const rcConfig& c = m_Config;
    // Has to run before the ledge filter: it makes low obstacles such as kerbs walkable again, and
    // afterwards it would undo what that filter removed.
    rcFilterLowHangingWalkableObstacles(&m_Context, c.walkableClimb, *m_Solid);
    rcFilterLedgeSpans(&m_Context, c.walkableHeight, c.walkableClimb, *m_Solid);
    rcFilterWalkableLowHeightSpans(&m_Context, c.walkableHeight, *m_Solid);
    m_Compact = rcAllocCompactHeightfield();
    bool ok =
        m_Compact && rcBuildCompactHeightfield(&m_Context, c.walkableHeight, c.walkableClimb, *m_Solid, *m_Compact);
    // The compact field replaces the solid one, whose memory is released early; the null keeps the
    // destructor from freeing it twice.
    rcFreeHeightField(m_Solid);
    m_Solid = nullptr;
    // Shrinking the area by the agent radius lets an agent's centre stand anywhere on the mesh.
    // The distance field is measured on the shrunk area, and the regions are grown from it.
    if (!ok || !rcErodeWalkableArea(&m_Context, c.walkableRadius, *m_Compact) ||
        !rcBuildDistanceField(&m_Context, *m_Compact)) {
        Fail("the walkable area cannot be measured");
        return false;
    }
    return true;
}

bool NavMeshBuilder::Regions() {
    // No border (0), because the whole level is one tile with no neighbours to join.
    if (!rcBuildRegions(&m_Context, *m_Compact, 0, m_Config.minRegionArea, m_Config.mergeRegionArea)) {
        Fail("the walkable area cannot be split into regions");
        return false;
    }
    return true;
}

bool NavMeshBuilder::Polygons() {
    m_Contours = rcAllocContourSet();
    m_Polys = rcAllocPolyMesh();
    if (!m_Contours || !m_Polys ||
        !rcBuildContours(&m_Context, *m_Compact, m_Config.maxSimplificationError, m_Config.maxEdgeLen, *m_Contours) ||
        !rcBuildPolyMesh(&m_Context, *m_Contours, m_Config.maxVertsPerPoly, *m_Polys)) {
        Fail("the walkable area cannot be outlined");
        return false;
    }
    // Not an error to Recast: it happens, for example, when every surface is narrower than the
    // agent and erosion leaves nothing.
    if (m_Polys->npolys == 0) {
        Fail("the walkable colliders leave no room for an agent");
        return false;
    }
    return true;
}

bool NavMeshBuilder::Detail() {
    m_Detail = rcAllocPolyMeshDetail();
    if (!m_Detail || !rcBuildPolyMeshDetail(&m_Context, *m_Polys, *m_Compact, m_Config.detailSampleDist,
                                            m_Config.detailSampleMaxError, *m_Detail)) {
        Fail("the navmesh's heights cannot be sampled");
        return false;
    }
    return true;
}

bool NavMeshBuilder::Finish() {
    rcPolyMesh& pm = *m_Polys;
    for (int i = 0; i < pm.npolys; ++i) {
        // Back to the caller's area, plus one flag bit for the filters to test: stored 3 becomes
        // area 2 with flag 4.
        int area = std::max(0, int(pm.areas[i]) - 1);
        pm.areas[i] = (unsigned char)area;
        pm.flags[i] = (unsigned short)(1u << area);
    }
    std::vector<float> linkVerts;
    std::vector<float> linkRadii;
    std::vector<unsigned char> linkDirs, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    // The index goes along as user id: it leads from a Detour connection back to its entry in
    // m_Links, here and in NavMeshData::LinkIndexOf, so the order of m_Links must not change.
    for (size_t i = 0; i < m_Links.size(); ++i) {
        const NavLink& l = m_Links[i];
        linkVerts.insert(linkVerts.end(), {l.Start.x, l.Start.y, l.Start.z, l.End.x, l.End.y, l.End.z});
        linkRadii.push_back(l.Radius);
        linkDirs.push_back(l.BiDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkAreas.push_back((unsigned char)l.Area);
        linkFlags.push_back(0); // opened when the navmesh becomes current
        linkIds.push_back((unsigned int)i);
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = m_Detail->meshes;
    params.detailVerts = m_Detail->verts;
    params.detailVertsCount = m_Detail->nverts;
    params.detailTris = m_Detail->tris;
    params.detailTriCount = m_Detail->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = int(m_Links.size());
    // Detour wants these three in metres, not in the cells of m_Config.
    params.walkableHeight = m_Settings.AgentHeight;
    params.walkableRadius = m_Settings.AgentRadius;
    params.walkableClimb = m_Settings.AgentClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = m_Config.cs;
    params.ch = m_Config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Polygons hold 16-bit vertex indices, and 0xffff is reserved.
    if (pm.nverts >= 0xffff || !dtCreateNavMeshData(&params, &data, &size)) {
        Fail("the navmesh is too large for one tile");
        return false;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // Once init succeeds the mesh owns the data and frees it with the tile; until then it has to
    // be freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Fail("the navmesh cannot be set up");
        return false;
    }
    // The cast picks the public const getTile; the non-const overload is private in Detour.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
    dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
        const dtOffMeshConnection& con = tile->offMeshCons[i];
        const dtPoly& poly = tile->polys[con.poly];
        int ends = 0;
        // Detour gives the connection's polygon one link for each end that found ground within the
        // radius. With fewer than two, Ref stays unset and RefreshLink never opens the link.
        for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
            ++ends;
        if (ends >= 2) m_Links[con.userId].Ref = base | con.poly;
    }
    for (const NavLink& l : m_Links) {
        if (!l.Ref && l.Link) {
            Log::Warning(PlaceOf(*l.Link->GetObject()) +
                         ", OffMeshLink: an end lies off the navmesh; agents cannot use it");
        }
    }
    // Moves m_Links away, so this comes after the warnings. The new object frees the mesh from now
    // on.
    m_Result = std::make_unique<NavMeshData>(mesh, m_Settings, std::move(m_Links));
    return true;
}

} // namespace engine
