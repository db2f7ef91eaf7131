#pragma once
// One hit of a physics query: what was hit, where, and how far along the cast. An empty hit is all zero.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};   // world position of the contact; a sphere cast's origin for shapes it starts inside
    Vector3 normal{0.0f};  // surface normal at the contact, facing the cast
    float distance = 0.0f; // m along the cast direction; 0 for shapes a sphere cast starts inside
};

// Whether a query reports trigger volumes.
enum class ETriggerInteraction { Ignore, Collide };

} // namespace engine
