#pragma once
// A rigid body: makes the first collider on its object fall, tumble and take pushes (hanging items, scary props,
// pushable boxes). Kinematic bodies follow their object's placement instead and push what they meet. Colliders on
// the same object and below it move with the body.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;

enum class EForceMode {
    Force,         // N, applied over the next physics step
    Impulse,       // N s, at once
    VelocityChange // m/s, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);

    // m/s; zero while the body is not simulated (inactive, or no collider to move).
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const; // rad/s
    void SetAngularVelocity(const Vector3& velocity);
    // Ignored by kinematic bodies and bodies that are not simulated.
    void AddForce(const Vector3& force, EForceMode mode = EForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    // The collider the body moves (the first enabled box, sphere or capsule on its object), or none.
    Collider* Driver() const { return m_Driver; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float m_Mass = 1.0f; // kg, > 0
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    Collider* m_Driver = nullptr; // set by the physics world
};

} // namespace engine
