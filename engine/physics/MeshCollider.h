#pragma once
// A static triangle-mesh collider. The triangles come inline from the scene data or from a collision mesh asset;
// it never moves with a rigid body (a body uses a box, sphere or capsule).
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // Replaces the triangles (front faces clockwise seen from outside).
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const;
    const std::vector<int>& Triangles() const;

    bool Describe(ColliderShape& out) const override;
    void Fields(FieldVisitor& v) override;

private:
    const CollisionMesh* m_Mesh = nullptr; // asset; inline triangles win when given
    std::vector<Vector3> m_Vertices;       // m, object space
    std::vector<int> m_Triangles;          // three indices per triangle
};

} // namespace engine
