/*
 * Forwards static query and settings calls to the one PhysicsWorld, which belongs to a service
 * made on the first use of Instance. The queries pass their arguments through and turn the trigger
 * option into a plain bool. The engine drives the same world through the two member calls:
 * FixedStep advances it and Animate draws it.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/platform/DebugLines.h"

namespace engine {

// The static's initializer runs once, even if several threads arrive together, so there is a
// single world and a single registration.
Physics& Physics::Instance() {
    // Lives for the whole run: colliders may still leave the world while statics are torn down.
    static Physics* physics = [] {
        auto* p = new Physics();
        Service::Add(p);
        return p;
    }();
    return *physics;
}

Physics::Physics() : m_World(std::make_unique<PhysicsWorld>()) {}

// Defined here because the header only forward-declares PhysicsWorld, and the unique_ptr needs the
// complete type to delete it.
Physics::~Physics() = default;

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, ETriggerInteraction triggers) {
    return Instance().m_World->Raycast(origin, direction, hit, maxDistance, layerMask,
                                       triggers == ETriggerInteraction::Collide);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hits,
                        int capacity, uint32_t layerMask, ETriggerInteraction triggers) {
    return Instance().m_World->RaycastAll(origin, direction, maxDistance, hits, capacity, layerMask,
                                          triggers == ETriggerInteraction::Collide);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, ETriggerInteraction triggers) {
    // SphereCastAll writes only the hits it finds, so without this a miss would leave the caller's
    // old values in place.
    hit = RaycastHit{};
    // A buffer of one is enough for the nearest hit, because a nearer one replaces what is stored:
    // offers at 5 m, 2 m and 3 m leave the one at 2 m.
    return Instance().m_World->SphereCastAll(origin, radius, direction, maxDistance, &hit, 1, layerMask,
                                             triggers == ETriggerInteraction::Collide) > 0;
}

int Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                           RaycastHit* hits, int capacity, uint32_t layerMask, ETriggerInteraction triggers) {
    return Instance().m_World->SphereCastAll(origin, radius, direction, maxDistance, hits, capacity, layerMask,
                                             triggers == ETriggerInteraction::Collide);
}

int Physics::OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, uint32_t layerMask,
                           ETriggerInteraction triggers) {
    return Instance().m_World->OverlapSphere(center, radius, results, capacity, layerMask,
                                             triggers == ETriggerInteraction::Collide);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Instance().m_World->SetIgnore(a, b, ignore);
}

bool Physics::IsIgnoringCollision(const Collider& a, const Collider& b) {
    return Instance().m_World->Ignoring(a, b);
}

Vector3 Physics::Gravity() {
    return Instance().m_World->Gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    Instance().m_World->SetGravity(gravity);
}
void Physics::SyncTransforms() {
    Instance().m_World->Sync();
}

void Physics::FixedStep(float dt) {
    // A NaN step fails this comparison too, so it never reaches the world.
    if (dt > 0.0f) m_World->Step(dt);
}

void Physics::Animate(float) {
    if (DebugLines::Enabled()) m_World->DrawDebug();
}

} // namespace engine
