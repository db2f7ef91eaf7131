#pragma once
// One hit of a physics query: what was hit, where, and how far along the cast. An empty hit is all zero.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    engine::Collider* Collider = nullptr;
    Vector3 Point{0.0f};   // world position of the contact; a sphere cast's origin for shapes it starts inside
    Vector3 Normal{0.0f};  // surface normal at the contact, facing the cast
    float Distance = 0.0f; // m along the cast direction; 0 for shapes a sphere cast starts inside
};

// Whether a query reports trigger volumes.
enum class ETriggerInteraction { Ignore, Collide };

} // namespace engine
