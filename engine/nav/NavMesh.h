#pragma once
// The level's navmesh: built from the walkable static colliders when a scene with NavMeshSettings loads (the
// loading screen shows the build's progress), or at once on request; path and nearest-point queries with area
// masks; and the crowd that moves the navigation agents, keeping them out of each other's way. Bit n of an area
// mask stands for area n (Collider::NavArea, OffMeshLink's area). The service adds itself to the engine on first
// use.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class AgentCrowd;
class NavMeshAgent;
class NavMeshData;
class NavMeshSettings;
class OffMeshLink;
class Scene;

// The nearest navmesh point to a position.
struct NavMeshHit {
    Vector3 Position{0.0f};
    float Distance = 0.0f; // m from the position asked about
    int Mask = 0;          // the area bit of the point's polygon
    bool Hit = false;
};

class NavMesh : public Service, public SceneLoadStep {
public:
    static NavMesh& Instance();
    ~NavMesh() override;

    static constexpr int ALL_AREAS = -1;

    // A path from near `source` to near `target` (each within a metre of the mesh): true for complete and partial
    // paths, false (and an invalid path with no corners) when either end is off the mesh or nothing connects.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // The navmesh point nearest `source` within `maxDistance` metres, among polygons of the mask's areas.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool HasNavMesh();

    // Builds a scene's navmesh at once (live or still loading) and makes it the current one; false (with a log
    // line) when its walkable colliders give none. The result belongs to the scene's NavMeshSettings, if it has
    // one, and is then current while those settings are enabled.
    bool Build(Scene& scene);
    // Forgets the current navmesh.
    void Clear();

    void Animate(float dt) override;           // the crowd moves the agents; navmesh and paths into the debug lines
    int Order() const override { return -10; } // agents move before animators read them
    bool Advance(Scene& scene, float& progress) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshSettings;
    friend class OffMeshLink;
    struct PendingBuild;

    NavMesh();
    NavMeshData* Current() const { return m_Current; }
    AgentCrowd* Crowd() const { return m_Crowd.get(); }
    unsigned Generation() const { return m_Generation; } // grows whenever the current navmesh changes
    void SetCurrent(NavMeshData* data);
    void Activate(NavMeshSettings& settings);
    void Deactivate(NavMeshSettings& settings);
    void Forget(NavMeshSettings& settings);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void LinkChanged(OffMeshLink& link);
    void ForgetLink(OffMeshLink& link);
    void DrawDebug() const;

    NavMeshData* m_Current = nullptr;
    unsigned m_Generation = 1;
    std::unique_ptr<NavMeshData> m_Standalone; // built for a scene without NavMeshSettings
    std::vector<NavMeshData*> m_All;           // every navmesh that lives, for links that go away
    std::unique_ptr<AgentCrowd> m_Crowd;
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<std::unique_ptr<PendingBuild>> m_Pending; // scenes whose load builds a navmesh
};

} // namespace engine
