/*
 * Stores a capsule's radius, height and axis, passes changes to ShapeChanged and describes the
 * shape on request.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
    // NaN and infinity leave the old radius in place; zero or less is stored, and Describe then
    // returns false.
    if (!std::isfinite(radius) || radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height == m_Height) return;
    m_Height = height;
    ShapeChanged();
}

bool CapsuleCollider::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.Kind = EColliderShape::Capsule;
    out.Center = Center();
    out.Radius = m_Radius;
    out.Height = m_Height;
    out.Axis = m_Direction;
    // A height below twice the radius still counts as valid.
    return m_Radius > 0.0f && m_Height > 0.0f;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "Radius", m_Radius);
    Field(v, "Height", m_Height);
    Field(v, "Direction", m_Direction);
}

} // namespace engine
