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
constexpr float STILL_SLACK = 0.25f;    // m: room kept round a still move's sweeps for margins and probes
} // namespace

bool CharacterController::Describe(ColliderShape& out) const {
    out = ColliderShape{};
    out.Kind = EColliderShape::Capsule;
    out.Center = Center();
    out.Radius = m_Radius;
    out.Height = m_Height;
    out.Axis = EAxis::Y;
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
        if (m_Hits[size_t(i)].Collider == collider) return;
    }
    if (m_HitCount == MAX_HITS || !collider) return;
    ControllerHit& hit = m_Hits[size_t(m_HitCount++)];
    hit.Controller = this;
    hit.Collider = collider;
    hit.Rigidbody = collider->AttachedRigidbody();
    hit.Point = point;
    hit.Normal = normal;
    hit.MoveDirection = direction;
    hit.MoveLength = length;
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

// One move of the capsule: what it was asked for, where it began, and the sweeps it makes. A try at the move goes
// up (the motion's rise, and the step offset when stepping), across sliding along walls, then down (the motion's
// fall, the step taken back, and on the ground a reach of the step offset to stay on stairs and slopes going
// down). Every surface met across is a wall: stairs and slopes are climbed by stepping.
struct CharacterController::Motion {
    struct Try {
        Vector3 P;
        uint32_t Flags = 0;
        bool Landed = false;
        bool Refused = false; // stepped onto something too high or too steep
    };

    Motion(CharacterController& controller, const Vector3& motion);
    Try Attempt(bool stepping);
    // Sweeps along `delta`, stops `Skin` short of what it meets and returns the part of `delta` made.
    Vector3 Advance(const Vector3& at, const Vector3& delta);
    float Rise(Try& t, float stepUp); // returns the part of the step offset risen
    void Slide(Try& t);
    void Settle(Try& t, float raisedStep);
    // What the capsule stepped onto may be no higher than the step offset, and its surface (just past the
    // contact, so that an edge shows the top beyond it) no steeper than the slope limit.
    bool StepRefused(const Try& t);

    CharacterController& Self;
    PhysicsWorld& World;
    const float Skin;    // m
    const Vector3 Start; // the centre before the move
    Vector3 From;        // and once out of whatever it was put into
    const Vector3 Horizontal;
    const float Up;   // m, >= 0
    const float Down; // m, >= 0
    const bool WasGrounded;
    float Bottom = 0.0f;       // the capsule's lowest point at `From`
    PhysicsWorld::Sweep Sweep; // the last one made
};

CharacterController::Motion::Motion(CharacterController& controller, const Vector3& motion)
    : Self(controller), World(Physics::Instance().World()), Skin(std::max(controller.m_SkinWidth, 1e-4f)),
      Start(controller.WorldCenter()), From(Start), Horizontal(motion.x, 0.0f, motion.z), Up(std::max(motion.y, 0.0f)),
      Down(std::max(-motion.y, 0.0f)), WasGrounded(controller.m_Grounded) {
    // Out of whatever the capsule was put into (a teleport, a capsule grown wider or taller).
    for (int i = 0; i < PUSH_ITERATIONS; ++i) {
        Vector3 push = World.ControllerPushOut(Self, From);
        if (push == Math::ZERO) break;
        From += push + Math::Normalize(push) * Skin;
    }
    Bottom = From.y - Self.HalfHeight();
}

Vector3 CharacterController::Motion::Advance(const Vector3& at, const Vector3& delta) {
    float length = Math::Magnitude(delta);
    Sweep = World.SweepController(Self, at, at + delta);
    if (!Sweep.Hit) return delta;
    Self.Record(Sweep.Point, Sweep.Normal, Sweep.Collider, delta / length, length);
    return delta * std::max(0.0f, Sweep.Fraction - Skin / length);
}

float CharacterController::Motion::Rise(Try& t, float stepUp) {
    if (Up + stepUp <= EPSILON) return 0.0f;
    Vector3 made = Advance(t.P, Math::UP * (Up + stepUp));
    if (Sweep.Hit) t.Flags |= COLLIDED_ABOVE;
    t.P += made;
    return Math::Clamp(made.y - Up, 0.0f, stepUp);
}

void CharacterController::Motion::Slide(Try& t) {
    Vector3 remaining = Horizontal;
    for (int i = 0; i < SLIDE_ITERATIONS && Math::Magnitude(remaining) > EPSILON; ++i) {
        Vector3 made = Advance(t.P, remaining);
        t.P += made;
        if (!Sweep.Hit) break;
        t.Flags |= COLLIDED_SIDES;
        Vector3 across = Math::Normalize(Vector3(Sweep.Normal.x, 0.0f, Sweep.Normal.z));
        if (across == Math::ZERO) break;
        Vector3 rest = remaining - made;
        rest -= across * Math::Dot(rest, across);
        rest.y = 0.0f;
        if (Math::Dot(rest, Horizontal) <= EPSILON) break; // never slide back against the move
        remaining = rest;
    }
}

void CharacterController::Motion::Settle(Try& t, float raisedStep) {
    float snap = WasGrounded && Up <= 0.0f ? Self.m_StepOffset : 0.0f;
    float reach = Down + raisedStep + snap;
    if (reach <= EPSILON) return;
    Vector3 made = Advance(t.P, -Math::UP * reach);
    if (!Sweep.Hit) {
        t.P -= Math::UP * (Down + raisedStep); // nothing below within reach: fall freely
        return;
    }
    t.P += made;
    t.Landed = true;
    t.Flags |= COLLIDED_BELOW;
}

bool CharacterController::Motion::StepRefused(const Try& t) {
    bool tooHigh = Sweep.Point.y - Bottom > Self.m_StepOffset + STEP_TOLERANCE;
    Vector3 outward = Math::Normalize(Vector3(Sweep.Point.x - t.P.x, 0.0f, Sweep.Point.z - t.P.z));
    Vector3 beyond = Sweep.Point + outward * PROBE_STEP + Math::UP * PROBE_STEP;
    Vector3 surface = Sweep.Normal;
    World.ControllerGround(Self, beyond, 2.0f * PROBE_STEP, surface);
    return tooHigh || Math::Angle(surface, Math::UP) > Self.m_SlopeLimit + 0.01f;
}

CharacterController::Motion::Try CharacterController::Motion::Attempt(bool stepping) {
    Try t{From};
    float raisedStep = Rise(t, stepping ? Self.m_StepOffset : 0.0f);
    Slide(t);
    Settle(t, raisedStep);
    if (stepping && t.Landed && t.P.y > From.y + MIN_MOVE) t.Refused = StepRefused(t);
    return t;
}

bool CharacterController::RepeatsStillMove(const Vector3& motion, const Vector3& start) const {
    const StillMove& s = m_Still;
    return Physics::Instance().World().StillKept(*this) && s.Motion == motion && s.Start == start &&
           s.Grounded == m_Grounded && s.HalfHeight == HalfHeight() && s.StepOffset == m_StepOffset &&
           s.SlopeLimit == m_SlopeLimit && s.Hierarchy == SceneObject::HierarchyVersion();
}

void CharacterController::KeepStillMove(const Vector3& motion, const Vector3& start) {
    m_Still.Motion = motion;
    m_Still.Start = start;
    m_Still.Grounded = m_Grounded;
    m_Still.HalfHeight = HalfHeight();
    m_Still.StepOffset = m_StepOffset;
    m_Still.SlopeLimit = m_SlopeLimit;
    m_Still.Hierarchy = SceneObject::HierarchyVersion();
    m_Still.Flags = m_Flags;
    m_Still.Hits = m_Hits;
    m_Still.HitCount = m_HitCount;
    // Every sweep of the move stays within the motion, three step offsets (up, back down, the reach to the ground)
    // and the skin of the capsule.
    float reach = std::abs(motion.x) + std::abs(motion.y) + std::abs(motion.z) + 3.0f * m_StepOffset +
                  std::max(m_SkinWidth, 1e-4f) + STILL_SLACK;
    Physics::Instance().World().KeepStill(*this, reach);
}

uint32_t CharacterController::Move(const Vector3& motion) {
    m_HitCount = 0;
    if (!IsRegistered() || !Math::IsFinite(motion)) return 0;
    Vector3 start = WorldCenter();
    if (RepeatsStillMove(motion, start)) {
        m_Hits = m_Still.Hits;
        m_HitCount = m_Still.HitCount;
        Arrive(start, start, m_Grounded);
        m_Flags = m_Still.Flags;
        TellHits();
        return m_Flags;
    }
    Motion move(*this, motion);
    bool stepping = move.WasGrounded && Math::Magnitude(move.Horizontal) > EPSILON;
    Motion::Try result = move.Attempt(stepping);
    if (result.Refused) {
        result = move.Attempt(false);
    } else if (stepping && (result.Flags & COLLIDED_SIDES)) {
        // Risen by the step offset the capsule may meet a low ceiling's edge (a duct, a hood) that it passes
        // under on the level: the way that gets further wins.
        Motion::Try level = move.Attempt(false);
        auto progress = [&](const Motion::Try& t) { return Math::Dot(t.P - move.From, move.Horizontal); };
        if (progress(level) > progress(result) + EPSILON) result = level;
    }
    m_Grounded = result.Landed;
    bool moved = Arrive(move.Start, result.P, move.WasGrounded);
    m_Flags = result.Flags;
    if (!moved && m_Grounded == move.WasGrounded) {
        KeepStillMove(motion, move.Start);
    } else {
        Physics::Instance().World().ForgetStill(*this);
    }
    TellHits();
    return result.Flags;
}

bool CharacterController::Arrive(const Vector3& start, const Vector3& end, bool wasGrounded) {
    Vector3 delta = end - start;
    if (Math::Magnitude(delta) < MIN_MOVE) delta = Math::ZERO;
    if (m_Grounded && wasGrounded && std::abs(delta.y) < MIN_MOVE) delta.y = 0.0f;
    Transform& transform = GetTransform();
    if (delta != Math::ZERO) transform.SetPosition(transform.Position() + delta);
    Physics::Instance().World().PlaceController(*this, start + delta);
    float dt = Time::DeltaTime();
    m_Velocity = dt > 0.0f ? delta / dt : Math::ZERO;
    return delta != Math::ZERO;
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
