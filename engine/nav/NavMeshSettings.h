#pragma once
// Put on one object of a level: the agent size its navmesh is built for, and the owner of that navmesh (current
// while these settings are enabled).
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class NavMeshData;

class NavMeshSettings : public Component {
public:
    NavMeshSettings();
    ~NavMeshSettings() override;

    float agentRadius = 0.5f;   // m, > 0: how far the mesh keeps from walls
    float agentHeight = 2.0f;   // m, > 0: the headroom an agent needs
    float agentClimb = 0.4f;    // m, >= 0: the highest step an agent takes
    float agentSlope = 45.0f;   // degrees, 0..90: the steepest walkable slope
    float cellSize = 0.0f;      // m: the build's grid; 0 for a third of the agent radius
    float cellHeight = 0.0f;    // m: its height step; 0 for half the cell size
    float minRegionArea = 2.0f; // m²: smaller islands of mesh are dropped

    bool HasNavMesh() const { return m_Data != nullptr; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    std::unique_ptr<NavMeshData> m_Data;
};

} // namespace engine
