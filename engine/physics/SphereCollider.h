#pragma once
// A sphere-shaped collider: balls, round props, round trigger zones.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

    bool Describe(ColliderShape& out) const override;
    void Fields(FieldVisitor& v) override;

private:
    float m_Radius = 0.5f; // m, > 0
};

} // namespace engine
