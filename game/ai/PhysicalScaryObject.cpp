/*
 * Collects the force points below the object at initialization, then on activation pushes the body
 * towards the chosen one.
 */
#include "ai/PhysicalScaryObject.h"

#include "ai/ForcePoint.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(PhysicalScaryObject);

void PhysicalScaryObject::Fields(engine::FieldVisitor& v) {
    ScaryObject::Fields(v);
    Field(v, "ForcePower", m_ForcePower);
    Field(v, "ForceDirection", m_ForceDirection);
}

void PhysicalScaryObject::OnInitialize() {
    m_ForceDirections.clear();
    GetObject()->GetComponentsInChildren(m_ForceDirections, true);
    m_RigidBody = GetObject()->GetComponent<engine::Rigidbody>();
}

void PhysicalScaryObject::OnActivate() {
    ForcePoint* point = m_ForceDirection;
    if (!point && !m_ForceDirections.empty())
        point = m_ForceDirections[engine::Random::Range(0, int(m_ForceDirections.size()))];
    if (!m_RigidBody || !point) return;
    // A kinematic body ignores forces, so this comes before the push.
    m_RigidBody->SetKinematic(false);
    // Only the direction counts: with a power of 100, a point 1 m or 3 m away gives the same 100 N
    // s.
    engine::Vector3 direction = engine::Math::Normalize(point->Position() - Position());
    m_RigidBody->AddForce(direction * m_ForcePower, engine::EForceMode::Impulse);
}
