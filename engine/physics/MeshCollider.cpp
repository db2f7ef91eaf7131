/*
 * Supplies triangle geometry for the physics shape, taken either from inline arrays or from a mesh
 * asset, and turns down geometry whose indices do not fit its vertices.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> triangles) {
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    ShapeChanged();
}

// Both getters test the inline vertices, so vertices and triangles come from the same source;
// inline triangles without vertices give way to the asset.
const std::vector<Vector3>& MeshCollider::Vertices() const {
    return m_Vertices.empty() && m_Mesh ? m_Mesh->Vertices : m_Vertices;
}

const std::vector<int>& MeshCollider::Triangles() const {
    return m_Vertices.empty() && m_Mesh ? m_Mesh->Triangles : m_Triangles;
}

bool MeshCollider::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.Kind = EColliderShape::Mesh;
    out.Center = Center();
    out.Vertices = Vertices();
    out.Triangles = Triangles();
    // With 4 vertices, indices 0 to 3 pass while -1 or 4 fails.
    if (out.Vertices.empty() || out.Triangles.empty() || out.Triangles.size() % 3 != 0) return false;
    for (int index : out.Triangles) {
        if (index < 0 || size_t(index) >= out.Vertices.size()) return false;
    }
    return true;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "Mesh", m_Mesh);
    Field(v, "Vertices", m_Vertices);
    Field(v, "Triangles", m_Triangles);
}

} // namespace engine
