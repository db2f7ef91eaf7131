/*
 * Holds a sphere's radius, reports changes of it to the base collider and describes the sphere for
 * the physics world.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

bool SphereCollider::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.Kind = EColliderShape::Sphere;
    out.Center = Center();
    out.Radius = m_Radius;
    // A zero, negative or NaN radius fails here, which tells the caller there is no usable shape.
    return m_Radius > 0.0f;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "Radius", m_Radius);
}

} // namespace engine
