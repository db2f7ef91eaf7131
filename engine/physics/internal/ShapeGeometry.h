#pragma once
// Exact tests of rays and spheres against the primitive shapes colliders are made of (boxes, spheres, capsules,
// a body's one-child compound, triangle meshes for rays), in closed form where Bullet's general tests are
// approximate. Shapes are given with their placement in the world; directions are unit vectors.
#include <btBulletDynamicsCommon.h>

namespace engine {

// The entry of a ray into a shape: distance and the normal facing the ray. A ray that starts inside a shape does
// not hit it.
bool RayShape(const btCollisionShape& shape, const btTransform& placement, const btVector3& from, const btVector3& dir,
              float maxDistance, float& distance, btVector3& normal);
// Whether a sphere touches a shape: 1 or 0; -1 for shapes that need the general test (meshes).
int SphereTouches(const btCollisionShape& shape, const btTransform& placement, const btVector3& center, float radius);
// The first touch of a sphere swept from `from` along `dir`: 1 with where and how far, 0 for none, -1 for shapes
// that need the general sweep (meshes). Shapes the sphere starts in are not met.
int SweepSphere(const btCollisionShape& shape, const btTransform& placement, const btVector3& from,
                const btVector3& dir, float radius, float maxDistance, float& distance, btVector3& normal,
                btVector3& point);
// A normal Bullet reports for a hit object, in world space.
btVector3 NormalToWorld(const btCollisionObject* object, const btVector3& normal, bool inWorld);

} // namespace engine
