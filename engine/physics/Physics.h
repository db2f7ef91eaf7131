#pragma once
// The physics of the level: the world that holds every enabled collider and rigid body, stepped in fixed steps of
// scaled time (a paused game does not step), trigger enter/stay/exit from real contacts after each step, and the
// queries the game's sensors use. Queries write into the caller's buffers and allocate nothing. The service adds
// itself to the engine on first use.
//
// Trigger events: a trigger touching a collider that has a rigid body (on its object or above) or is the character
// capsule tells both sides after each step: every component of each collider's object (and of its rigid body's
// object), enabled or not, hears OnTriggerEnter / OnTriggerStay / OnTriggerExit with the other collider. Static
// colliders do not set static triggers off. Switching a collider off or deactivating its object ends its contacts
// without an exit; moving or re-parenting them keeps them.
#include <cstdint>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics : public Service {
public:
    static Physics& Instance();
    ~Physics() override;

    static constexpr float MAX_DISTANCE = 10000.0f; // m: casts longer than this are cut to it

    // The nearest hit along the ray; false (and an empty hit) when nothing is hit. A ray that starts inside a shape
    // does not hit that shape. `direction` need not be normalized; a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = MAX_DISTANCE, uint32_t layerMask = Layers::ALL,
                        ETriggerInteraction triggers = ETriggerInteraction::Collide);
    // Every collider along the ray (its nearest hit each), nearest first; when there are more than `capacity`, the
    // nearest are kept. Returns how many were written.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hits,
                          int capacity, uint32_t layerMask = Layers::ALL,
                          ETriggerInteraction triggers = ETriggerInteraction::Collide);
    // A sphere swept along the direction. Shapes it starts inside count at distance 0 with the origin as point and
    // the reversed direction as normal. SphereCastAll writes every collider hit, nearest first (equal distances in
    // the order the colliders were made), keeping the nearest when there are more than `capacity`; SphereCast
    // gives the first of them.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = MAX_DISTANCE, uint32_t layerMask = Layers::ALL,
                           ETriggerInteraction triggers = ETriggerInteraction::Collide);
    static int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             RaycastHit* hits, int capacity, uint32_t layerMask = Layers::ALL,
                             ETriggerInteraction triggers = ETriggerInteraction::Collide);
    // Colliders that touch or overlap the sphere, up to `capacity`; returns how many were written.
    static int OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity,
                             uint32_t layerMask = Layers::ALL,
                             ETriggerInteraction triggers = ETriggerInteraction::Collide);

    // Switches collisions (and trigger events) between two colliders off or on. Bodies and the character capsule
    // honour it; queries do not. It lasts while both colliders live, through disabling and enabling.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool IsIgnoringCollision(const Collider& a, const Collider& b);

    static Vector3 Gravity(); // m/s²
    static void SetGravity(const Vector3& gravity);
    // Moves every collider to its object's current placement. Queries and steps do this themselves whenever
    // anything moved.
    static void SyncTransforms();

    void FixedStep(float dt) override;
    void Animate(float dt) override; // collider outlines into the debug lines, while those are on

    PhysicsWorld& World() { return *m_World; }

private:
    Physics();
    std::unique_ptr<PhysicsWorld> m_World;
};

} // namespace engine
