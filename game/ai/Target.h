#pragma once
// What a guard goes after now: the player, a noise source or a place, made from the fact it remembers.
#include "ai/Fact.h"
#include "engine/core/Math.h"

class Agent;
class IAttractiveObject;

enum class ETargetType { None = 0, Agent = 1, Object = 2, Position = 3 };

class Target {
public:
    ETargetType Type = ETargetType::None;
    Agent* TargetAgent = nullptr;
    IAttractiveObject* TargetObject = nullptr;
    engine::Vector3 TargetPosition{0.0f}; // copied from a lost fact when the target is set
    FactRef RelatedFact;                  // the fact it was made from, while that fact is still the same one

    // Where it is now: the agent's own position (not its aim point), the source's, or the place.
    engine::Vector3 Position() const;
    void SetTarget(Fact* fact);
    void Clear();
    // Reached: the related fact counts as inspected, unless the target is an agent.
    void Verified();
};
