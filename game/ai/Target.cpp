/*
 * Turns a remembered fact into a place to head for. Setting a target takes over the fact's kind
 * and subject, position queries then follow the agent or object or give the stored point, and
 * marking it verified writes back to the fact.
 */
#include "ai/Target.h"

#include "ai/Agent.h"
#include "world/IAttractiveObject.h"

engine::Vector3 Target::Position() const {
    switch (Type) {
    case ETargetType::Agent:
        return TargetAgent ? TargetAgent->Position() : engine::Vector3(0.0f);
    case ETargetType::Object:
        return TargetObject ? TargetObject->Position() : engine::Vector3(0.0f);
    case ETargetType::Position:
        return TargetPosition;
    case ETargetType::None:
        break;
    }
    return engine::Vector3(0.0f);
}

void Target::SetTarget(Fact* fact) {
    // Wipes the old kind's fields first; a null fact therefore leaves an empty target.
    Clear();
    if (!fact) return;
    RelatedFact = FactRef(fact);
    switch (fact->Type) {
    case EFactType::TargetLost:
        Type = ETargetType::Position;
        TargetPosition = fact->Position;
        break;
    case EFactType::TargetObject:
        Type = ETargetType::Object;
        TargetObject = fact->TargetObject;
        break;
    case EFactType::TargetVisual:
        Type = ETargetType::Agent;
        TargetAgent = fact->TargetVisual;
        break;
    }
}

void Target::Clear() {
    Type = ETargetType::None;
    TargetAgent = nullptr;
    TargetObject = nullptr;
    TargetPosition = engine::Vector3(0.0f);
    RelatedFact = FactRef();
}

void Target::Verified() {
    if (Type == ETargetType::Agent) return;
    // The reference may no longer lead to a fact, in which case nothing is marked.
    if (Fact* fact = RelatedFact.Get()) fact->IsInspected = true;
}
