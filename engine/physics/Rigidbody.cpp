/*
 * Keeps a body's settings and applies them to the Bullet body that the physics world holds for it.
 * A change of mass or of the kinematic switch rebuilds the driver collider, while gravity,
 * velocities and forces act on the live body directly. When the world has no body for this
 * component, velocities read as zero and pushes are dropped, but the settings are still stored.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);

namespace {
btRigidBody* BodyOf(const Rigidbody& body) {
    return Physics::Instance().World().BodyOf(body);
}
} // namespace

Rigidbody::~Rigidbody() {
    Physics::Instance().World().Forget(*this);
}

void Rigidbody::Fields(FieldVisitor& v) {
    Field(v, "Mass", m_Mass);
    Field(v, "IsKinematic", m_IsKinematic);
    Field(v, "UseGravity", m_UseGravity);
}

void Rigidbody::OnEnable() {
    // A body carries the colliders on its object and below, so switching it on affects that whole
    // branch, not just one collider.
    Physics::Instance().World().RebuildBelow(*GetObject());
}

void Rigidbody::OnDisable() {
    // While the object goes inactive its colliders leave the world by themselves.
    if (GetObject()->ActiveInHierarchy()) Physics::Instance().World().RebuildBelow(*GetObject());
}

void Rigidbody::SetMass(float mass) {
    // NaN and infinity leave the old mass in place, and an unchanged value does not cost a
    // rebuild.
    if (!std::isfinite(mass) || mass == m_Mass) return;
    m_Mass = mass;
    if (m_Driver) Physics::Instance().World().Rebuild(*m_Driver);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == m_IsKinematic) return;
    m_IsKinematic = kinematic;
    if (m_Driver) Physics::Instance().World().Rebuild(*m_Driver);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == m_UseGravity) return;
    m_UseGravity = use;
    if (btRigidBody* body = BodyOf(*this); body && !m_IsKinematic) {
        if (use) {
            // Both the flag and the vector have to change: the vector is what a step applies, and
            // the flag decides whether a later change of the world's gravity overwrites it.
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(Physics::Gravity()));
        } else {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body is left out of the simulation, so without this a box resting in the air
        // would not start to fall.
        body->activate(true);
    }
}

Vector3 Rigidbody::Velocity() const {
    const btRigidBody* body = BodyOf(*this);
    return body ? FromBt(body->getLinearVelocity()) : Math::ZERO;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    btRigidBody* body = BodyOf(*this);
    // NaN or infinity must not get into the simulation, where it would spread to the body's
    // position. A kinematic body takes its motion from its object, so a velocity set here has no
    // place in it.
    if (!body || m_IsKinematic || !Math::IsFinite(velocity)) return;
    body->setLinearVelocity(ToBt(velocity));
    body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    const btRigidBody* body = BodyOf(*this);
    return body ? FromBt(body->getAngularVelocity()) : Math::ZERO;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    btRigidBody* body = BodyOf(*this);
    if (!body || m_IsKinematic || !Math::IsFinite(velocity)) return;
    body->setAngularVelocity(ToBt(velocity));
    body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, EForceMode mode) {
    btRigidBody* body = BodyOf(*this);
    if (!body || m_IsKinematic || !Math::IsFinite(force)) return;
    switch (mode) {
    case EForceMode::Force:
        body->applyCentralForce(ToBt(force));
        break;
    case EForceMode::Impulse:
        // The impulse is divided by the mass: 10 N s on a 5 kg body adds 2 m/s, while
        // VelocityChange with 10 adds the full 10 m/s.
        body->applyCentralImpulse(ToBt(force));
        break;
    case EForceMode::VelocityChange:
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(force));
        break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = BodyOf(*this);
    return body && !m_IsKinematic && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BodyOf(*this)) body->activate(true);
}

} // namespace engine
