#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(CharacterController);

namespace {
constexpr int SLIDE_ITERATIONS = 4; // walls slid along per move
constexpr int PUSH_ITERATIONS = 4;  // overlaps resolved before a move
constexpr float MIN_MOVE = 1e-3f;   // m: smaller moves are not made (no creeping while standing)
constexpr float EPSILON = 1e-6f;
constexpr float STEP_TOLERANCE = 0.01f; // m: how much higher than the step offset a step may stand
constexpr float PROBE_STEP = 0.02f;     // m: how far past a contact the surface is probed
} // namespace

bool CharacterController::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.kind = EColliderShape::Capsule;
    out.center = Center();
    out.radius = m_Radius;
    out.height = m_Height;
    out.axis = EAxis::Y;
    return m_Radius > 0.0f && m_Height > 0.0f;
}

void CharacterController::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    Field(v, "Height", m_Height);
    Field(v, "Radius", m_Radius);
    Field(v, "SlopeLimit", m_SlopeLimit);
    Field(v, "StepOffset", m_StepOffset);
    Field(v, "SkinWidth", m_SkinWidth);
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    m_Grounded = false;
    m_Velocity = Math::ZERO;
    m_FallSpeed = 0.0f;
}

void CharacterController::SetHeight(float height) {
    if (!std::isfinite(height) || height == m_Height) return;
    m_Height = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius == m_Radius) return;
    m_Radius = radius;
    ShapeChanged();
}

float CharacterController::HalfHeight() const {
    return 0.5f * m_Height * std::abs(GetTransform().LossyScale().y);
}

void CharacterController::Record(const Vector3& point, const Vector3& normal, Collider* collider,
                                 const Vector3& direction, float length) {
    for (int i = 0; i < m_HitCount; ++i) {
        if (m_Hits[size_t(i)].collider == collider) return;
    }
    if (m_HitCount == MAX_HITS || !collider) return;
    ControllerHit& hit = m_Hits[size_t(m_HitCount++)];
    hit.controller = this;
    hit.collider = collider;
    hit.rigidbody = collider->AttachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.moveDirection = direction;
    hit.moveLength = length;
}

void CharacterController::TellHits() {
    // A handler may move the capsule again: tell from a copy.
    std::array<ControllerHit, MAX_HITS> hits = m_Hits;
    int count = m_HitCount;
    SceneObject& object = *GetObject();
    for (int h = 0; h < count; ++h) {
        for (size_t i = 0; i < object.ComponentCount() && object.ActiveInHierarchy(); ++i) {
            object.GetComponentAt(i)->OnControllerColliderHit(hits[size_t(h)]);
        }
    }
}

uint32_t CharacterController::Move(const Vector3& motion) {
    m_HitCount = 0;
    if (!IsRegistered() || !Math::IsFinite(motion)) return 0;
    PhysicsWorld& world = Physics::Instance().World();
    Transform& transform = GetTransform();
    const Vector3 start = WorldCenter();
    const float skin = std::max(m_SkinWidth, 1e-4f);
    Vector3 p = start;

    // Out of whatever the capsule was put into (a teleport, a capsule grown wider or taller).
    for (int i = 0; i < PUSH_ITERATIONS; ++i) {
        Vector3 push = world.ControllerPushOut(*this, p);
        if (push == Math::ZERO) break;
        p += push + Math::Normalize(push) * skin;
    }

    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    const bool wasGrounded = m_Grounded;
    const Vector3 from = p;
    const float bottom = from.y - HalfHeight();

    // Sweeps along `delta`, stops `skin` short of what it meets and returns the part of `delta` made.
    PhysicsWorld::Sweep sweep;
    auto advance = [&](const Vector3& at, const Vector3& delta) {
        float length = Math::Magnitude(delta);
        sweep = world.SweepController(*this, at, at + delta);
        if (!sweep.hit) return delta;
        Record(sweep.point, sweep.normal, sweep.collider, delta / length, length);
        return delta * std::max(0.0f, sweep.fraction - skin / length);
    };

    // One try at the move: up (the motion's rise, and the step offset when stepping), across sliding along walls,
    // down (the motion's fall, the step taken back, and on the ground a reach of the step offset to stay on stairs
    // and slopes going down). Every surface met across is a wall: stairs and slopes are climbed by stepping.
    struct Try {
        Vector3 p;
        uint32_t flags = 0;
        bool landed = false;
        bool refused = false; // stepped onto something too high or too steep
    };
    auto attempt = [&](bool stepping) {
        Try t{from};
        float stepUp = stepping ? m_StepOffset : 0.0f;
        float raisedStep = 0.0f;
        if (up + stepUp > EPSILON) {
            Vector3 made = advance(t.p, Math::UP * (up + stepUp));
            if (sweep.hit) t.flags |= COLLIDED_ABOVE;
            t.p += made;
            raisedStep = Math::Clamp(made.y - up, 0.0f, stepUp);
        }
        Vector3 remaining = horizontal;
        for (int i = 0; i < SLIDE_ITERATIONS && Math::Magnitude(remaining) > EPSILON; ++i) {
            Vector3 made = advance(t.p, remaining);
            t.p += made;
            if (!sweep.hit) break;
            t.flags |= COLLIDED_SIDES;
            Vector3 across = Math::Normalize(Vector3(sweep.normal.x, 0.0f, sweep.normal.z));
            if (across == Math::ZERO) break;
            Vector3 rest = remaining - made;
            rest -= across * Math::Dot(rest, across);
            rest.y = 0.0f;
            if (Math::Dot(rest, horizontal) <= EPSILON) break; // never slide back against the move
            remaining = rest;
        }
        float snap = wasGrounded && up <= 0.0f ? m_StepOffset : 0.0f;
        float reach = down + raisedStep + snap;
        if (reach <= EPSILON) return t;
        Vector3 made = advance(t.p, -Math::UP * reach);
        if (!sweep.hit) {
            t.p -= Math::UP * (down + raisedStep); // nothing below within reach: fall freely
            return t;
        }
        t.p += made;
        t.landed = true;
        t.flags |= COLLIDED_BELOW;
        if (stepping && t.p.y > from.y + MIN_MOVE) {
            // What the capsule now stands on may be no higher than the step offset, and its surface (just past the
            // contact, so that an edge shows the top beyond it) no steeper than the slope limit.
            bool tooHigh = sweep.point.y - bottom > m_StepOffset + STEP_TOLERANCE;
            Vector3 outward = Math::Normalize(Vector3(sweep.point.x - t.p.x, 0.0f, sweep.point.z - t.p.z));
            Vector3 beyond = sweep.point + outward * PROBE_STEP + Math::UP * PROBE_STEP;
            Vector3 surface = sweep.normal;
            world.ControllerGround(*this, beyond, 2.0f * PROBE_STEP, surface);
            t.refused = tooHigh || Math::Angle(surface, Math::UP) > m_SlopeLimit + 0.01f;
        }
        return t;
    };
    Try result = attempt(wasGrounded && Math::Magnitude(horizontal) > EPSILON);
    if (result.refused) result = attempt(false);
    p = result.p;
    uint32_t flags = result.flags;
    m_Grounded = result.landed;

    Vector3 delta = p - start;
    if (Math::Magnitude(delta) < MIN_MOVE) delta = Math::ZERO;
    if (m_Grounded && wasGrounded && std::abs(delta.y) < MIN_MOVE) delta.y = 0.0f;
    if (delta != Math::ZERO) transform.SetPosition(transform.Position() + delta);
    world.PlaceController(*this, start + delta);
    float dt = Time::DeltaTime();
    m_Velocity = dt > 0.0f ? delta / dt : Math::ZERO;
    m_Flags = flags;
    TellHits();
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& velocity) {
    float dt = Time::DeltaTime();
    if (!(dt > 0.0f) || !Math::IsFinite(velocity)) {
        m_Velocity = Math::ZERO;
        return m_Grounded;
    }
    if (m_Grounded) m_FallSpeed = 0.0f;
    m_FallSpeed += Physics::Gravity().y * dt;
    Move(Vector3(velocity.x * dt, m_FallSpeed * dt, velocity.z * dt));
    if (m_Grounded) m_FallSpeed = 0.0f;
    return m_Grounded;
}

} // namespace engine
