#pragma once
// A bump of the character capsule into a collider during one move, told to the components of the capsule's object
// through Component::OnControllerColliderHit.
#include "engine/core/Math.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;   // what the capsule ran into
    Rigidbody* rigidbody = nullptr; // the rigid body of that collider, or none
    Vector3 point{0.0f};            // world position of the contact
    Vector3 normal{0.0f};           // surface normal at the contact, facing the capsule
    Vector3 moveDirection{0.0f};    // unit direction of the part of the move that hit
    float moveLength = 0.0f;        // m: length of that part of the move
};

} // namespace engine
