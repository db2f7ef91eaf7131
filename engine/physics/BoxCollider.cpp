/*
 * Stores a box's edge lengths, reports changes through ShapeChanged and fills in the shape that
 * Describe hands out.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::SetSize(const Vector3& size) {
    // Zero or negative edges get through here; Describe then returns false for them.
    if (!Math::IsFinite(size) || size == m_Size) return;
    m_Size = size;
    ShapeChanged();
}

bool BoxCollider::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.Kind = EColliderShape::Box;
    out.Center = Center();
    out.Size = m_Size;
    return m_Size.x > 0.0f && m_Size.y > 0.0f && m_Size.z > 0.0f;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "Size", m_Size);
}

} // namespace engine
