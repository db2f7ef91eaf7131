#pragma once
// A box-shaped collider: walls, floors, doors, crates, trigger zones.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return m_Size; }
    void SetSize(const Vector3& size);

    bool Describe(ColliderShape& out) const override;
    void Fields(FieldVisitor& v) override;

private:
    Vector3 m_Size{1.0f}; // m, edge lengths in the object's space, each > 0
};

} // namespace engine
