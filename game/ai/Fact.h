#pragma once
// One thing a guard remembers: the player in sight, a noise, or the place where the player was lost. Facts are
// pooled and reused; each reset gives a fact a new generation, so whoever keeps a fact to compare later keeps a
// FactRef and never takes the recycled fact for the one it knew.
#include <cstdint>

#include "engine/core/Math.h"

class Agent;
class IAIEntity;
class IAttractiveObject;

enum class EFactType { TargetVisual = 0, TargetObject = 1, TargetLost = 2 };

class Fact {
public:
    EFactType Type = EFactType::TargetVisual;
    float MaxDistance = 0.0f;                  // m within which the fact is passed to other guards
    float Lifetime = 0.0f;                     // s left; expires at 0
    IAIEntity* Sender = nullptr;               // the guard that made it; kept when passed on
    Agent* TargetVisual = nullptr;             // seen or lost agent
    IAttractiveObject* TargetObject = nullptr; // noise source
    engine::Vector3 Position{0.0f};            // last known position (lost facts)
    bool IsValid = true;                       // invalid facts are ignored by queries until they expire
    bool IsInspected = false;                  // a guard has reached its place

    uint32_t Generation() const { return m_Generation; }
    void Reset();
    // Takes every field of `copyFrom` except the generation.
    void Update(const Fact& copyFrom);
    // The same sender and type, and for sightings the same agent, for noises the same source.
    bool IsSameType(const Fact& other) const;

private:
    friend class FactsManager;
    uint32_t m_Generation = 0;
    bool m_IsScratch = false; // handed out to be filled and copied, not stored by anyone
};

// A fact as it was when it was taken: it stops matching once the fact is reset for another use.
struct FactRef {
    Fact* Held = nullptr;
    uint32_t Generation = 0;

    FactRef() = default;
    explicit FactRef(Fact* fact) : Held(fact), Generation(fact ? fact->Generation() : 0) {}
    // The fact itself while it is still the one taken, else none.
    Fact* Get() const { return Held && Held->Generation() == Generation ? Held : nullptr; }
    bool Is(const Fact* fact) const { return fact && Get() == fact; }
};
