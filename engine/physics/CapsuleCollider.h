#pragma once
// A capsule-shaped collider: guards' bodies, bystanders, poles.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    EAxis Direction() const { return m_Direction; }

    bool Describe(ColliderShape& out) const override;
    void Fields(FieldVisitor& v) override;

private:
    float m_Radius = 0.5f; // m, > 0
    float m_Height = 2.0f; // m, end caps included, > 0 (below twice the radius it is a sphere)
    EAxis m_Direction = EAxis::Y;
};

} // namespace engine
