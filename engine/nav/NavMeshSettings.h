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

    float AgentRadius = 0.5f;   // m, > 0: how far the mesh keeps from walls
    float AgentHeight = 2.0f;   // m, > 0: the headroom an agent needs
    float AgentClimb = 0.4f;    // m, >= 0: the highest step an agent takes
    float AgentSlope = 45.0f;   // degrees, 0..90: the steepest walkable slope
    float CellSize = 0.0f;      // m: the build's grid; 0 for a third of the agent radius
    float CellHeight = 0.0f;    // m: its height step; 0 for half the cell size
    float MinRegionArea = 2.0f; // m²: smaller islands of mesh are dropped

    bool HasNavMesh() const { return m_Data != nullptr; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    std::unique_ptr<NavMeshData> m_Data;
};

} // namespace engine
