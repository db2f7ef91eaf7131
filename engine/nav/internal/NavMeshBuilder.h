#pragma once
// Builds a navmesh from triangles (each with its area) and links, in a few steps so that a scene load can show its
// progress between frames: rasterize, filter and erode, regions, polygons, detail, Detour data.
#include <Recast.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/internal/NavMeshData.h"

namespace engine {

class NavMeshBuilder {
public:
    static constexpr int NOT_WALKABLE = -1; // area of triangles that only block

    // `source` names the scene in log lines.
    NavMeshBuilder(const NavMeshBuildSettings& settings, std::string source);
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    // World-space triangles (front faces clockwise seen from outside) with the area of their walkable parts.
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, int area);
    void AddLink(const NavLink& link);

    // Does the next step; true when the build is over. `progress` runs from 0 to 1.
    bool Advance(float& progress);
    // The navmesh once the build is over; none when the input gave no mesh (logged).
    std::unique_ptr<NavMeshData> TakeResult() { return std::move(m_Result); }

private:
    void Fail(const std::string& why);
    bool Rasterize();
    bool Filter();
    bool Regions();
    bool Polygons();
    bool Detail();
    bool Finish();

    NavMeshBuildSettings m_Settings;
    std::string m_Source;
    rcContext m_Context{false};
    rcConfig m_Config{};
    std::vector<float> m_Vertices;
    std::vector<int> m_Triangles;
    std::vector<unsigned char> m_Areas; // Recast area of each triangle
    std::vector<NavLink> m_Links;
    int m_Stage = 0;
    rcHeightfield* m_Solid = nullptr;
    rcCompactHeightfield* m_Compact = nullptr;
    rcContourSet* m_Contours = nullptr;
    rcPolyMesh* m_Polys = nullptr;
    rcPolyMeshDetail* m_Detail = nullptr;
    std::unique_ptr<NavMeshData> m_Result;
};

} // namespace engine
