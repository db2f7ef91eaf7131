#pragma once
// Sparks, dust, smoke and glints: a cloud of short-lived particles emitted at a rate and in bursts, simulated on the
// CPU and drawn by the renderer as camera-facing quads. The game's effects (pickups taken, doors, highlights) play
// and stop them; `IsPlaying` holds while the system emits or any particle still lives.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class EParticleShape { Point, Sphere, Hemisphere, Cone };
enum class EParticleSpace { World, Local };

inline std::span<const EnumEntry> EnumTable(EParticleShape) {
    static const EnumEntry table[] = {{"Point", int(EParticleShape::Point)},
                                      {"Sphere", int(EParticleShape::Sphere)},
                                      {"Hemisphere", int(EParticleShape::Hemisphere)},
                                      {"Cone", int(EParticleShape::Cone)}};
    return table;
}

inline std::span<const EnumEntry> EnumTable(EParticleSpace) {
    static const EnumEntry table[] = {{"World", int(EParticleSpace::World)}, {"Local", int(EParticleSpace::Local)}};
    return table;
}

struct ParticleBurst {
    float Time = 0.0f; // s into each emission cycle
    int Count = 10;    // particles, >= 0
    void Fields(FieldVisitor& v);
};

struct ParticleSettings {
    float Duration = 1.0f;            // s of one emission cycle, > 0
    bool Looping = true;              // start the cycle again when it ends
    bool PlayOnAwake = true;          // play whenever the object becomes active
    Vector2 Lifetime{1.0f, 1.0f};     // s, random between min and max
    Vector2 Speed{1.0f, 2.0f};        // m/s at birth, random between min and max
    Vector2 Size{0.1f, 0.2f};         // m at birth, random between min and max
    Vector2 SizeOverLife{1.0f, 1.0f}; // size multiplier at birth and at death, linear between
    Color ColorStart{1.0f, 1.0f, 1.0f, 1.0f};
    Color ColorEnd{1.0f, 1.0f, 1.0f, 0.0f}; // linear from start to end over each particle's life
    float Gravity = 0.0f;                   // times 9.81 m/s^2, downwards in the world
    float Drag = 0.0f;                      // 1/s of speed lost
    float Rate = 10.0f;                     // particles/s while emitting, >= 0
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 100; // 1..10000 alive at once; more are not emitted
    EParticleShape Shape = EParticleShape::Cone;
    float Radius = 0.1f; // m of the emitting sphere or cone base
    float Angle = 25.0f; // degrees of the cone's half opening, around the object's up
    EParticleSpace Space = EParticleSpace::World;
    const Sprite* Texture = nullptr; // none: a soft round dot
    bool Additive = false;           // glows (adds light) instead of covering
    int Seed = 0;                    // of the system's own random sequence; 0: from the object's path
};

struct Particle {
    Vector3 Position{0.0f}; // m, in the system's simulation space
    Vector3 Velocity{0.0f}; // m/s
    float Age = 0.0f;       // s
    float Lifetime = 1.0f;  // s
    float Size = 0.1f;      // m at birth
};

class ParticleSystem : public Component {
public:
    ParticleSettings& Settings() { return m_Settings; }
    const ParticleSettings& Settings() const { return m_Settings; }

    // Starts emitting from the cycle's start (nothing while it is already emitting).
    void Play();
    // Stops emitting; the living particles fade out on their own unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return m_Emitting || !m_Particles.empty(); }
    bool IsEmitting() const { return m_Emitting; }
    float CycleTime() const { return m_Time; } // s into the current emission cycle
    size_t ParticleCount() const { return m_Particles.size(); }
    const std::vector<Particle>& Particles() const { return m_Particles; }

    // Where a particle is in the world, how big and what colour it is now.
    Vector3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    // Advances emission and every particle by `dt` seconds; the animation system calls it each frame.
    void Simulate(float dt);

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Random01();
    float RandomRange(const Vector2& range);
    void Spawn();
    void EmitBursts(float from, float to, bool includeStart);
    void Sanitize();

    ParticleSettings m_Settings;
    std::vector<Particle> m_Particles;
    bool m_Emitting = false;
    bool m_CycleFresh = false; // bursts at the cycle's very start are still due
    float m_Time = 0.0f;       // s into the cycle
    float m_RateCarry = 0.0f;  // particles owed by the rate, below one
    uint32_t m_Random = 1;     // the same path and seed always give the same particles
    int m_SystemSlot = -1;
};

} // namespace engine
