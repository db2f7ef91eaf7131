/*
 * Keeps a pool of particles in one vector and advances it a time step at a time. Simulate ages,
 * removes and moves the living particles first, then walks the emission cycle, where due bursts
 * and the rate's whole particles both go through Emit, which enforces the cap and calls Spawn for
 * each one. Play, Stop and Simulate share the emitting flag, the cycle time and the fractional
 * carry. Spawn draws from a per-system random sequence seeded in OnAwake, so the order and number
 * of draws decide how an effect looks.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float GRAVITY = 9.81f;       // m/s^2
constexpr int MAX_PARTICLES = 10000;   // per system
constexpr int MAX_CYCLES_PER_STEP = 8; // a hitch does not emit more than this many cycles at once
} // namespace

void ParticleBurst::Fields(FieldVisitor& v) {
    Field(v, "Time", Time);
    Field(v, "Count", Count);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    ParticleSettings& s = m_Settings;
    Field(v, "Duration", s.Duration);
    Field(v, "Looping", s.Looping);
    Field(v, "PlayOnAwake", s.PlayOnAwake);
    Field(v, "Lifetime", s.Lifetime);
    Field(v, "Speed", s.Speed);
    Field(v, "Size", s.Size);
    Field(v, "SizeOverLife", s.SizeOverLife);
    Field(v, "ColorStart", s.ColorStart);
    Field(v, "ColorEnd", s.ColorEnd);
    Field(v, "Gravity", s.Gravity);
    Field(v, "Drag", s.Drag);
    Field(v, "Rate", s.Rate);
    Field(v, "Bursts", s.Bursts);
    Field(v, "MaxParticles", s.MaxParticles);
    Field(v, "Shape", s.Shape);
    Field(v, "Radius", s.Radius);
    Field(v, "Angle", s.Angle);
    Field(v, "Space", s.Space);
    Field(v, "Texture", s.Texture);
    Field(v, "Additive", s.Additive);
    Field(v, "Seed", s.Seed);
}

// Settings can be changed from outside through the non-const accessor, so this runs again on Play
// and on each Emit that has work, not just at awake. A range is repaired from its lower end: (3,
// 1) becomes (3, 3). The small floor on Lifetime keeps the age/lifetime division away from zero.
void ParticleSystem::Sanitize() {
    ParticleSettings& s = m_Settings;
    auto range = [](Vector2& r, float lo) {
        r.x = std::isfinite(r.x) ? std::max(lo, r.x) : lo;
        r.y = std::isfinite(r.y) ? std::max(r.x, r.y) : r.x;
    };
    // The negated comparison also catches NaN, which fails every ordered comparison.
    if (!(s.Duration > 0.0f) || !std::isfinite(s.Duration)) s.Duration = 1.0f;
    range(s.Lifetime, 0.001f);
    range(s.Speed, 0.0f);
    range(s.Size, 0.0f);
    if (!(s.Rate >= 0.0f) || !std::isfinite(s.Rate)) s.Rate = 0.0f;
    s.MaxParticles = std::clamp(s.MaxParticles, 1, MAX_PARTICLES);
    for (ParticleBurst& b : s.Bursts)
        b.Count = std::max(0, b.Count);
    if (m_Particles.capacity() < size_t(s.MaxParticles)) m_Particles.reserve(size_t(s.MaxParticles));
}

void ParticleSystem::OnAwake() {
    // Seeded from data or the object's place in the scene, never from the order things were made in, so a
    // scene looks the same however it was reached.
    uint32_t seed = uint32_t(m_Settings.Seed);
    if (seed == 0) seed = uint32_t(Animator::StringToHash(GetObject()->Path()));
    // The low bit is forced on because the xorshift in Random01 would stay at zero forever if it
    // started there.
    m_Random = (seed * 2654435761u) | 1u;
    Sanitize();
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Instance().ParticleSystems().Add(this, m_SystemSlot);
    if (m_Settings.PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Instance().ParticleSystems().Remove(m_SystemSlot);
    // Clearing here also drops the emitting flag, so a later enable can play from the start with
    // no old particles.
    Stop(true);
}

void ParticleSystem::OnDestroy() {
    AnimationSystem::Instance().ParticleSystems().Remove(m_SystemSlot);
}

void ParticleSystem::Play() {
    if (m_Emitting) return;
    Sanitize();
    m_Emitting = true;
    m_CycleFresh = true;
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    m_Emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    m_Particles.clear();
}

float ParticleSystem::Random01() {
    m_Random ^= m_Random << 13;
    m_Random ^= m_Random >> 17;
    m_Random ^= m_Random << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return float(m_Random >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::RandomRange(const Vector2& range) {
    return range.x + (range.y - range.x) * Random01();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !GetObject()) return;
    Sanitize();
    // What does not fit is dropped, not queued: with a maximum of 100 and 95 alive, a request for
    // 10 spawns 5. Room turns negative if the maximum was lowered below the living count, and then
    // the loop does nothing.
    int room = m_Settings.MaxParticles - int(m_Particles.size());
    for (int i = 0; i < std::min(count, room); ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    const ParticleSettings& s = m_Settings;
    // A direction in the shape's own space (up is the object's up).
    Vector3 dir(0.0f, 1.0f, 0.0f);
    // A uniform height together with a uniform angle covers the sphere's surface evenly; u = 0.6
    // gives a ring of radius 0.8.
    float u = Random01() * 2.0f - 1.0f;
    float angle = Random01() * 6.2831853f;
    float ring = std::sqrt(std::max(0.0f, 1.0f - u * u));
    switch (s.Shape) {
    case EParticleShape::Sphere:
        dir = Vector3(ring * std::cos(angle), u, ring * std::sin(angle));
        break;
    case EParticleShape::Hemisphere:
        dir = Vector3(ring * std::cos(angle), std::fabs(u), ring * std::sin(angle));
        break;
    case EParticleShape::Cone:
    case EParticleShape::Point: {
        // The square root keeps directions from crowding around the axis: at 25 degrees, a draw of
        // 0.25 tilts by 12.5.
        float spread = std::clamp(s.Angle, 0.0f, 90.0f) * Math::DEG2RAD * std::sqrt(Random01());
        dir = Vector3(std::sin(spread) * std::cos(angle), std::cos(spread), std::sin(spread) * std::sin(angle));
        break;
    }
    }
    Vector3 offset(0.0f);
    if (s.Shape == EParticleShape::Cone) {
        float r = s.Radius * std::sqrt(Random01());
        // The same angle as the direction is used, so cone particles lean outwards from the point
        // of the base they start on.
        offset = Vector3(r * std::cos(angle), 0.0f, r * std::sin(angle));
    } else if (s.Shape != EParticleShape::Point) {
        offset = dir * (s.Radius * Random01());
    }
    Particle p;
    p.Lifetime = RandomRange(s.Lifetime);
    p.Size = RandomRange(s.Size);
    float speed = RandomRange(s.Speed);
    // World particles take the object's pose once, at birth, and do not follow it afterwards;
    // local ones are placed by WorldPosition each time it is asked.
    if (s.Space == EParticleSpace::World) {
        const Transform& t = GetTransform();
        p.Position = t.TransformPoint(offset);
        p.Velocity = Math::Rotate(t.Rotation(), dir) * speed;
    } else {
        p.Position = offset;
        p.Velocity = dir * speed;
    }
    m_Particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to, bool includeStart) {
    for (const ParticleBurst& b : m_Settings.Bursts) {
        // The interval is open at its start and closed at its end, so a burst at 0.25 fires in the
        // step 0 to 0.25 and not again in 0.25 to 0.5. Only a fresh cycle includes its start,
        // which lets a burst at time 0 fire.
        if ((b.Time > from || (includeStart && b.Time >= from)) && b.Time <= to) Emit(b.Count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const ParticleSettings& s = m_Settings;

    // Particles born earlier move first, so new ones start at the emitter.
    Vector3 gravity(0.0f, -GRAVITY * s.Gravity, 0.0f);
    // Local velocities live in the object's space, so world-down is turned into that space to keep
    // particles falling downwards when the object is tilted.
    if (s.Space == EParticleSpace::Local) gravity = Math::Rotate(Math::Inverse(GetTransform().Rotation()), gravity);
    // Clamped at zero so a long step stops a particle instead of reversing it: a drag of 2 over
    // 0.25 s keeps half the speed, over 0.5 s or more none.
    float keep = s.Drag > 0.0f ? std::max(0.0f, 1.0f - s.Drag * dt) : 1.0f;
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last particle fills the gap, so removal is cheap but the order is not kept. The
            // index stays put because the moved particle still needs its own update.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.Velocity = (p.Velocity + gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        ++i;
    }

    float remaining = dt;
    for (int cycle = 0; m_Emitting && remaining > 0.0f && cycle < MAX_CYCLES_PER_STEP; ++cycle) {
        // A step is cut at the cycle's end: with a duration of 1, a time of 0.9 and 0.3 s left,
        // this pass spends 0.1 and the next spends 0.2 from zero.
        float end = std::min(m_Time + remaining, s.Duration);
        float spent = end - m_Time;
        EmitBursts(m_Time, end, m_CycleFresh);
        m_CycleFresh = false;
        m_RateCarry += s.Rate * spent;
        int due = int(m_RateCarry);
        // The fraction is carried so low rates still emit: at 10 per second and steps of 0.25 s,
        // 2.5 are owed and 2 emitted, then 3.0 are owed and 3 emitted. The carry survives a loop
        // and is reset by Play.
        m_RateCarry -= float(due);
        Emit(due);
        m_Time = end;
        remaining -= spent;
        if (m_Time >= s.Duration) {
            if (s.Looping) {
                m_Time = 0.0f;
                m_CycleFresh = true;
            } else {
                // Only emission ends here; the living particles keep moving in later steps until
                // their lifetimes run out.
                m_Emitting = false;
            }
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return m_Settings.Space == EParticleSpace::World ? p.Position : GetTransform().TransformPoint(p.Position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    return p.Size * (m_Settings.SizeOverLife.x + (m_Settings.SizeOverLife.y - m_Settings.SizeOverLife.x) * t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    const Color& a = m_Settings.ColorStart;
    const Color& b = m_Settings.ColorEnd;
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
