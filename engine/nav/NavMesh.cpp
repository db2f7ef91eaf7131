/*
 * Turns a scene's static colliders and links into a navmesh, makes one navmesh current at a time
 * and answers path and nearest-point queries against it. Build finishes in one call, while Advance
 * spreads the same work over repeated calls and keeps a PendingBuild for the scene between them.
 * SetCurrent swaps the navmesh together with its crowd and counts up the generation, by which
 * agents notice that their placement is out of date. Animate then runs the frame in a fixed order:
 * agents prepare, the crowd moves, agents take over the result.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/internal/AgentCrowd.h"
#include "engine/nav/internal/NavMeshBuilder.h"
#include "engine/nav/internal/NavMeshData.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/Place.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Components of a scene that is still loading, on objects that are active themselves and above.
template <class T> void CollectActive(SceneObject& object, std::vector<T*>& out) {
    // An inactive object ends the walk for its whole subtree. Starting from the roots, that makes
    // ActiveSelf enough: an object reached here has active parents all the way up.
    if (!object.ActiveSelf()) return;
    object.GetComponents(out);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectActive(*object.Child(i), out);
}

NavMeshBuildSettings SettingsOf(const NavMeshSettings* s) {
    NavMeshBuildSettings b;
    if (!s) return b;
    b.AgentRadius = s->AgentRadius;
    b.AgentHeight = s->AgentHeight;
    b.AgentClimb = s->AgentClimb;
    b.AgentSlope = s->AgentSlope;
    b.CellSize = s->CellSize;
    b.CellHeight = s->CellHeight;
    b.MinRegionArea = s->MinRegionArea;
    return b;
}

// The build's input from a scene: its walkable static colliders and its links (on active and inactive objects
// alike, since a door may open later).
std::unique_ptr<NavMeshBuilder> Gather(Scene& scene, NavMeshSettings* settings) {
    auto builder = std::make_unique<NavMeshBuilder>(SettingsOf(settings), SceneManager::ScenePath(scene.Name()));
    std::vector<Collider*> colliders;
    std::vector<OffMeshLink*> links;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        CollectActive(*scene.Root(i), colliders);
        scene.Root(i)->GetComponentsInChildren(links, true);
    }
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (Collider* c : colliders) {
        if (!c->NavStatic() || !c->Enabled() || c->IsTrigger()) continue;
        // The two buffers are shared by the colliders, so they must be emptied here or a collider
        // would add the previous one's triangles again, under its own area.
        vertices.clear();
        triangles.clear();
        if (!c->AppendWorldTriangles(vertices, triangles)) continue; // the physics world reports bad shapes
        int area = c->NavArea();
        if (area < 0 || area >= Collider::NAV_AREA_COUNT) {
            Log::Warning(PlaceOf(*c->GetObject()) + ": NavArea " + std::to_string(area) + " is not 0 to 14; 0 is used");
            area = 0;
        }
        builder->AddTriangles(vertices, triangles,
                              area == Collider::NAV_AREA_NOT_WALKABLE ? NavMeshBuilder::NOT_WALKABLE : area);
    }
    for (OffMeshLink* l : links) {
        NavLink link;
        link.Link = l;
        link.Start = l->StartPosition();
        link.End = l->EndPosition();
        link.BiDirectional = l->BiDirectional();
        link.Area = std::clamp(l->Area(), 0, Collider::NAV_AREA_COUNT - 1);
        link.Radius = l->Radius();
        builder->AddLink(link);
    }
    return builder;
}

NavMeshSettings* SettingsIn(Scene& scene) {
    std::vector<NavMeshSettings*> found;
    // Stops after the first root that holds settings. CollectActive lists an object before its
    // children, so with several settings in a scene the first in depth-first order counts.
    for (size_t i = 0; i < scene.RootCount() && found.empty(); ++i)
        CollectActive(*scene.Root(i), found);
    return found.empty() ? nullptr : found.front();
}
} // namespace

// A build in progress between two calls of Advance, found again by its scene. It owns the builder
// but not the scene or the settings, so Deactivate drops it when the settings go out of use.
struct NavMesh::PendingBuild {
    engine::Scene* Scene;
    NavMeshSettings* Settings;
    std::unique_ptr<NavMeshBuilder> Builder;
};

NavMesh& NavMesh::Instance() {
    // Lives for the whole run, like the other services.
    static NavMesh* nav = [] {
        auto* n = new NavMesh();
        Service::Add(n);
        SceneManager::AddLoadStep(n);
        return n;
    }();
    return *nav;
}

// Defined here and not in the header, where the types held by the unique_ptr members are merely
// declared; deleting them needs their full definitions.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// ---- The current navmesh ----------------------------------------------------------------------------------------

void NavMesh::SetCurrent(NavMeshData* data) {
    if (data == m_Current) return;
    // Agents leave while the old crowd still exists, because their indices mean something in that
    // crowd alone.
    for (NavMeshAgent* agent : m_Agents)
        agent->LeaveCrowd();
    m_Crowd.reset();
    m_Current = data;
    ++m_Generation;
    if (data) {
        // LinkChanged updates the current navmesh alone, so links that opened or closed while this
        // one was not current are caught up with here.
        data->RefreshLinks();
        m_Crowd = std::make_unique<AgentCrowd>(*data);
    }
}

void NavMesh::Activate(NavMeshSettings& settings) {
    if (settings.m_Data) SetCurrent(settings.m_Data.get());
}

void NavMesh::Deactivate(NavMeshSettings& settings) {
    // Must run while the settings still own the data: SetCurrent then takes the agents out and
    // drops the crowd before the navmesh it was built on is freed.
    if (settings.m_Data && m_Current == settings.m_Data.get()) SetCurrent(nullptr);
    for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it) {
        if ((*it)->Settings == &settings) {
            m_Pending.erase(it);
            break;
        }
    }
}

void NavMesh::Forget(NavMeshSettings& settings) {
    Deactivate(settings);
    // m_All holds plain pointers; ForgetLink would walk a freed navmesh if this one stayed listed
    // after its settings are gone.
    if (settings.m_Data) std::erase(m_All, settings.m_Data.get());
}

bool NavMesh::Build(Scene& scene) {
    NavMeshSettings* settings = SettingsIn(scene);
    std::unique_ptr<NavMeshBuilder> builder = Gather(scene, settings);
    float progress = 0.0f;
    while (!builder->Advance(progress)) {
    }
    std::unique_ptr<NavMeshData> data = builder->TakeResult();
    NavMeshData* raw = data.get();
    if (raw) m_All.push_back(raw);
    if (settings) {
        if (settings->m_Data) Deactivate(*settings);
        std::erase(m_All, settings->m_Data.get());
        settings->m_Data = std::move(data);
        if (settings->IsActiveAndEnabled()) SetCurrent(raw);
    } else {
        // Switching first makes the agents and the crowd let go of the old standalone navmesh
        // before the assignment below frees it. A failed build gives a null raw, which leaves no
        // navmesh current.
        SetCurrent(raw);
        if (m_Standalone) std::erase(m_All, m_Standalone.get());
        m_Standalone = std::move(data);
    }
    return raw != nullptr;
}

void NavMesh::Clear() {
    // A navmesh owned by settings survives this and can become current again through Activate; a
    // standalone one is freed, once SetCurrent has let go of it.
    SetCurrent(nullptr);
    if (m_Standalone) std::erase(m_All, m_Standalone.get());
    m_Standalone.reset();
}

bool NavMesh::Advance(Scene& scene, float& progress) {
    auto it = std::find_if(m_Pending.begin(), m_Pending.end(), [&scene](const auto& p) { return p->Scene == &scene; });
    // The first call for a scene gathers the input and goes straight on to the builder; later
    // calls find the entry and carry on from there.
    if (it == m_Pending.end()) {
        NavMeshSettings* settings = SettingsIn(scene);
        if (!settings) return true; // a scene without a navmesh of its own (menus, additive interface scenes)
        auto pending = std::make_unique<PendingBuild>();
        pending->Scene = &scene;
        pending->Settings = settings;
        pending->Builder = Gather(scene, settings);
        m_Pending.push_back(std::move(pending));
        it = m_Pending.end() - 1;
    }
    if (!(*it)->Builder->Advance(progress)) return false;
    PendingBuild& done = **it;
    std::unique_ptr<NavMeshData> data = done.Builder->TakeResult();
    if (data) m_All.push_back(data.get());
    if (done.Settings->m_Data) std::erase(m_All, done.Settings->m_Data.get());
    done.Settings->m_Data = std::move(data); // current once the scene goes live and the settings are enabled
    m_Pending.erase(it);
    return true;
}

bool NavMesh::HasNavMesh() {
    return Instance().m_Current != nullptr;
}

// ---- Queries ----------------------------------------------------------------------------------------------------

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    path.Clear();
    NavMeshData* data = Instance().m_Current;
    if (!data || !Math::IsFinite(source) || !Math::IsFinite(target)) return false;
    dtQueryFilter filter = NavMeshData::Filter(areaMask);
    dtPolyRef from, to;
    Vector3 fromPos, toPos;
    if (!data->Nearest(source, NAV_END_EXTENTS, filter, from, fromPos) ||
        !data->Nearest(target, NAV_END_EXTENTS, filter, to, toPos)) {
        return false;
    }
    bool partial = false;
    int count = data->FindPath(from, to, fromPos, toPos, filter, partial);
    if (count == 0) return false;
    int corners = data->Corners(fromPos, toPos, count);
    for (int i = 0; i < corners; ++i)
        path.m_Corners[size_t(i)] = data->Corner(i);
    path.m_Count = corners;
    path.m_Status = partial ? ENavMeshPathStatus::Partial : ENavMeshPathStatus::Complete;
    return corners > 0;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* data = Instance().m_Current;
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!data || !(maxDistance > 0.0f) || !Math::IsFinite(source)) return false;
    dtPolyRef ref;
    Vector3 nearest;
    if (!data->Nearest(source, Vector3(maxDistance), NavMeshData::Filter(areaMask), ref, nearest)) return false;
    float distance = Math::Distance(source, nearest);
    // The search reaches maxDistance along each axis, so its box has corners farther away than
    // that: with a limit of 1 m, a point off by 0.9 on x and on z lies 1.27 m away and is refused
    // here.
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    data->Mesh().getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.Position = nearest;
    hit.Distance = distance;
    hit.Mask = 1 << poly->getArea();
    hit.Hit = true;
    return true;
}

// ---- Agents and links -------------------------------------------------------------------------------------------

void NavMesh::AddAgent(NavMeshAgent& agent) {
    if (std::find(m_Agents.begin(), m_Agents.end(), &agent) == m_Agents.end()) m_Agents.push_back(&agent);
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
    std::erase(m_Agents, &agent);
}

void NavMesh::LinkChanged(OffMeshLink& link) {
    if (!m_Current) return;
    // Agents plan again in their next BeforeCrowd, when the links below have been refreshed.
    for (NavMeshAgent* agent : m_Agents)
        agent->m_Replan = true;
    std::vector<NavLink>& links = m_Current->Links();
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].Link == &link) m_Current->RefreshLink(int(i));
    }
}

void NavMesh::ForgetLink(OffMeshLink& link) {
    for (NavMeshData* data : m_All) {
        std::vector<NavLink>& links = data->Links();
        for (size_t i = 0; i < links.size(); ++i) {
            if (links[i].Link != &link) continue;
            // The entry stays with a null Link instead of being erased: agents and RefreshLink
            // address links by index, and removing one would shift those after it. The walk covers
            // m_All because a navmesh that is not current may hold the link as well.
            links[i].Link = nullptr;
            data->RefreshLink(int(i));
        }
    }
}

void NavMesh::Animate(float dt) {
    // A frame without time leaves the crowd and the agents' hooks alone; the debug lines below are
    // drawn all the same.
    if (m_Crowd && dt > 0.0f) {
        // An agent's hooks may switch agents off: walk by index over what is there.
        for (size_t i = 0; i < m_Agents.size(); ++i)
            m_Agents[i]->BeforeCrowd();
        m_Crowd->Update(dt);
        for (size_t i = 0; i < m_Agents.size(); ++i)
            m_Agents[i]->AfterCrowd(dt);
    }
    if (DebugLines::Enabled()) DrawDebug();
}

void NavMesh::DrawDebug() const {
    if (!m_Current) return;
    const Color mesh{0.2f, 0.6f, 1.0f, 1.0f}, open{0.3f, 1.0f, 0.3f, 1.0f}, closed{1.0f, 0.25f, 0.2f, 1.0f},
        path{1.0f, 0.9f, 0.2f, 1.0f};
    const Vector3 lift{0.0f, 0.05f, 0.0f}; // over the floor it lies on
    const dtNavMesh& nav = m_Current->Mesh();
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* a = &tile->verts[poly.verts[v] * 3];
                // The remainder closes the outline: in a polygon of 4 vertices the edge from
                // vertex 3 goes back to vertex 0.
                const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
                DebugLines::Add(Vector3(a[0], a[1], a[2]) + lift, Vector3(b[0], b[1], b[2]) + lift, mesh);
            }
        }
    }
    for (size_t i = 0; i < m_Current->Links().size(); ++i) {
        const NavLink& l = m_Current->Links()[i];
        DebugLines::Add(l.Start + lift, l.End + lift, m_Current->LinkOpen(int(i)) ? open : closed);
    }
    for (const NavMeshAgent* agent : m_Agents) {
        // An agent crossing a link keeps its path but has left the crowd, so there is no crowd
        // agent to read corners from.
        if (!agent->HasPath() || agent->m_CrowdIndex < 0) continue;
        const dtCrowdAgent& a = m_Crowd->Agent(agent->m_CrowdIndex);
        Vector3 from(a.npos[0], a.npos[1], a.npos[2]);
        for (int c = 0; c < a.ncorners; ++c) {
            Vector3 to(a.cornerVerts[c * 3], a.cornerVerts[c * 3 + 1], a.cornerVerts[c * 3 + 2]);
            DebugLines::Add(from + lift, to + lift, path);
            from = to;
        }
    }
}

} // namespace engine
