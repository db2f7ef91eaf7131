#include "engine/physics/MeshCollider.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> triangles) {
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    ShapeChanged();
}

const std::vector<Vector3>& MeshCollider::Vertices() const {
    return m_Vertices.empty() && m_Mesh ? m_Mesh->vertices : m_Vertices;
}

const std::vector<int>& MeshCollider::Triangles() const {
    return m_Vertices.empty() && m_Mesh ? m_Mesh->triangles : m_Triangles;
}

bool MeshCollider::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.kind = EColliderShape::Mesh;
    out.center = Center();
    out.vertices = Vertices();
    out.triangles = Triangles();
    if (out.vertices.empty() || out.triangles.empty() || out.triangles.size() % 3 != 0) return false;
    for (int index : out.triangles) {
        if (index < 0 || size_t(index) >= out.vertices.size()) return false;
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
