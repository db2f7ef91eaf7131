/*
 * Holds a link's saved fields, turns its two ends into world positions on request, and tells the
 * NavMesh singleton whenever switching, enabling or disabling may have changed IsOpen().
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/nav/NavMesh.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(OffMeshLink);

OffMeshLink::~OffMeshLink() {
    NavMesh::Instance().ForgetLink(*this);
}

void OffMeshLink::Fields(FieldVisitor& v) {
    Field(v, "Start", m_Start);
    Field(v, "End", m_End);
    Field(v, "StartPoint", m_StartPoint);
    Field(v, "EndPoint", m_EndPoint);
    Field(v, "BiDirectional", m_BiDirectional);
    Field(v, "Activated", m_Activated);
    Field(v, "Area", m_Area);
    Field(v, "Radius", m_Radius);
}

void OffMeshLink::SetActivated(bool activated) {
    if (activated == m_Activated) return;
    // Stored before the notice, so IsOpen() already gives the new answer while LinkChanged runs.
    m_Activated = activated;
    NavMesh::Instance().LinkChanged(*this);
}

Vector3 OffMeshLink::StartPosition() const {
    // An end object wins over the point. An unturned, unscaled link at (5, 0, 5) puts the default
    // start at (5, 0, 4).
    return m_Start ? m_Start->GetTransform().Position() : GetTransform().TransformPoint(m_StartPoint);
}

Vector3 OffMeshLink::EndPosition() const {
    return m_End ? m_End->GetTransform().Position() : GetTransform().TransformPoint(m_EndPoint);
}

void OffMeshLink::OnEnable() {
    NavMesh::Instance().LinkChanged(*this);
}
void OffMeshLink::OnDisable() {
    NavMesh::Instance().LinkChanged(*this);
}

} // namespace engine
