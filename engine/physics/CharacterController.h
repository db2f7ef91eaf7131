#pragma once
// The player's kinematic capsule. It moves only when told to (Move, SimpleMove), sliding along walls, stepping up
// stairs no higher than its step offset, refusing slopes steeper than its slope limit, and telling the components
// of its object (enabled or not) about every collider it bumps into, the ground included, after each move. It stays
// upright; it ignores colliders on its own object and below it, triggers, and every pair switched off with
// Physics::IgnoreCollision. Triggers see it like a body.
#include <array>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerHit.h"

namespace engine {

class CharacterController : public Collider {
public:
    static constexpr uint32_t COLLIDED_SIDES = 1;
    static constexpr uint32_t COLLIDED_ABOVE = 2;
    static constexpr uint32_t COLLIDED_BELOW = 4;

    // Moves by `motion` (m) at once; no gravity. Returns which sides touched something (COLLIDED_*).
    uint32_t Move(const Vector3& motion);
    // Moves with `velocity` (m/s, its y ignored) for this frame's time, falling under gravity; true when grounded.
    bool SimpleMove(const Vector3& velocity);

    bool IsGrounded() const { return m_Grounded; }
    uint32_t CollisionFlags() const { return m_Flags; }
    // m/s: what the last move really did, per frame time.
    const Vector3& Velocity() const { return m_Velocity; }

    float Height() const { return m_Height; }
    void SetHeight(float height);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float SlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = Math::Clamp(degrees, 0.0f, 90.0f); }
    float StepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset) { m_StepOffset = offset < 0.0f ? 0.0f : offset; }
    float SkinWidth() const { return m_SkinWidth; }

    bool Describe(ColliderShape& out) const override;
    void Fields(FieldVisitor& v) override;
    void OnDisable() override;

private:
    static constexpr int MAX_HITS = 8; // bumps told per move (one per collider)
    struct Motion;

    void Record(const Vector3& point, const Vector3& normal, Collider* collider, const Vector3& direction,
                float length);
    // Puts the capsule where the move ended (small moves are not made) and keeps the velocity it made; false when
    // it stays where it was.
    bool Arrive(const Vector3& start, const Vector3& end, bool wasGrounded);
    // The same move from where the last one left the capsule standing, while nothing near it changed.
    bool RepeatsStillMove(const Vector3& motion, const Vector3& start) const;
    void KeepStillMove(const Vector3& motion, const Vector3& start);
    void TellHits();
    float HalfHeight() const; // m, in the world

    float m_Height = 2.0f;      // m, end caps included, > 0
    float m_Radius = 0.5f;      // m, > 0
    float m_SlopeLimit = 45.0f; // degrees from the horizontal, 0..90
    float m_StepOffset = 0.3f;  // m, >= 0
    float m_SkinWidth = 0.01f;  // m: the gap kept to surfaces, > 0

    bool m_Grounded = false;
    uint32_t m_Flags = 0;
    Vector3 m_Velocity{0.0f};
    float m_FallSpeed = 0.0f; // m/s, negative while falling (SimpleMove's gravity)
    std::array<ControllerHit, MAX_HITS> m_Hits{};
    int m_HitCount = 0;

    // A move that left the capsule standing where it was (on the ground, or against a wall it walks into), and how
    // it ended: standing on, the same move again ends the same way, so it is not swept again while the physics
    // world says that nothing solid changed near the capsule.
    struct StillMove {
        Vector3 Motion{0.0f}; // m
        Vector3 Start{0.0f};  // the centre before and after
        bool Grounded = false;
        float HalfHeight = 0.0f; // m
        float StepOffset = 0.0f; // m
        float SlopeLimit = 0.0f; // degrees
        uint32_t Hierarchy = 0;  // what the capsule passes through depends on which objects lie below its own
        uint32_t Flags = 0;
        std::array<ControllerHit, MAX_HITS> Hits{};
        int HitCount = 0;
    };
    StillMove m_Still;
};

} // namespace engine
