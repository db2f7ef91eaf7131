#pragma once
// A bump of the character capsule into a collider during one move, told to the components of the capsule's object
// through Component::OnControllerColliderHit.
#include "engine/core/Math.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

struct ControllerHit {
    CharacterController* Controller = nullptr;
    engine::Collider* Collider = nullptr;   // what the capsule ran into
    engine::Rigidbody* Rigidbody = nullptr; // the rigid body of that collider, or none
    Vector3 Point{0.0f};                    // world position of the contact
    Vector3 Normal{0.0f};                   // surface normal at the contact, facing the capsule
    Vector3 MoveDirection{0.0f};            // unit direction of the part of the move that hit
    float MoveLength = 0.0f;                // m: length of that part of the move
};

} // namespace engine
