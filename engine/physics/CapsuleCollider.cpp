#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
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
    out.kind = EColliderShape::Capsule;
    out.center = Center();
    out.radius = m_Radius;
    out.height = m_Height;
    out.axis = m_Direction;
    return m_Radius > 0.0f && m_Height > 0.0f;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "Radius", m_Radius);
    Field(v, "Height", m_Height);
    Field(v, "Direction", m_Direction);
}

} // namespace engine
