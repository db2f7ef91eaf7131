/*
 * Registers drawable meshes in a shared set while they are enabled, and caches where each one
 * stands in the world. OnEnable stores the component in the set and its place in m_Slot, which
 * OnDisable and OnDestroy use to take it out again. The const getters go through Refresh, which
 * does the matrix and sphere work again after the transform's version or the mesh pointer changes.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

ComponentSet<MeshRenderer>& MeshRenderer::Enabled() {
    // Never destroyed: objects still alive when the program ends leave it during its exit.
    static ComponentSet<MeshRenderer>* set = new ComponentSet<MeshRenderer>();
    return *set;
}

void MeshRenderer::Fields(FieldVisitor& v) {
    Field(v, "Mesh", m_Mesh);
    Field(v, "Material", m_Material);
    Field(v, "Color", m_Color);
    Field(v, "CastShadows", m_CastShadows);
    Field(v, "Highlight", m_Highlight);
}

void MeshRenderer::OnEnable() {
    Enabled().Add(this, m_Slot);
}
void MeshRenderer::OnDisable() {
    Enabled().Remove(m_Slot);
}
void MeshRenderer::OnDestroy() {
    Enabled().Remove(m_Slot);
}

void MeshRenderer::SetHighlightInChildren(SceneObject& root, bool on) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers)
        r->SetHighlight(on);
}

void MeshRenderer::Refresh() const {
    const Transform& t = GetTransform();
    // Version 0 means nothing is cached yet, so a transform still at version 0 is computed on each
    // call.
    if (m_Version == t.Version() && m_BoundsMesh == m_Mesh && m_Version != 0) return;
    m_World = t.LocalToWorld();
    Vector3 center = m_Mesh ? m_Mesh->BoundsCenter() : Vector3(0.0f);
    float radius = m_Mesh ? m_Mesh->BoundsRadius() : 0.0f;
    m_Center = Vector3(m_World * glm::vec4(center, 1.0f));
    Vector3 s = t.LossyScale();
    // The largest axis scale keeps the sphere around the mesh under uneven or mirrored scaling:
    // scale (2, -3, 1) and radius 0.5 give 1.5.
    m_Radius = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    m_Version = t.Version();
    m_BoundsMesh = m_Mesh;
}

const glm::mat4& MeshRenderer::WorldMatrix() const {
    Refresh();
    return m_World;
}

Vector3 MeshRenderer::WorldCenter() const {
    Refresh();
    return m_Center;
}

float MeshRenderer::WorldRadius() const {
    Refresh();
    return m_Radius;
}

const Vector3& MeshRenderer::LaidOrigin() const {
    if (!m_LaidOriginSet) {
        Refresh();
        m_LaidOrigin = Vector3(m_World[3]);
        m_LaidOriginSet = true;
    }
    return m_LaidOrigin;
}

} // namespace engine
