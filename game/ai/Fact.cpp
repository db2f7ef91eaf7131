/*
 * Resets, copies and compares facts for the pool and the memories.
 */
#include "ai/Fact.h"

void Fact::Reset() {
    Lifetime = 0.0f;
    Type = EFactType::TargetVisual;
    MaxDistance = 0.0f;
    TargetVisual = nullptr;
    TargetObject = nullptr;
    Sender = nullptr;
    Position = engine::Vector3(0.0f);
    IsValid = true;
    IsInspected = false;
    m_IsScratch = false;
    // A FactRef taken at generation 4 finds 5 after this and returns none.
    ++m_Generation;
}

// The generation stays, so a FactRef to a refreshed fact still matches; the scratch flag stays
// too, so a stored copy is not taken for scratch.
void Fact::Update(const Fact& copyFrom) {
    Type = copyFrom.Type;
    MaxDistance = copyFrom.MaxDistance;
    Lifetime = copyFrom.Lifetime;
    Sender = copyFrom.Sender;
    TargetVisual = copyFrom.TargetVisual;
    TargetObject = copyFrom.TargetObject;
    Position = copyFrom.Position;
    IsValid = copyFrom.IsValid;
    IsInspected = copyFrom.IsInspected;
}

bool Fact::IsSameType(const Fact& other) const {
    if (Sender != other.Sender || Type != other.Type) return false;
    switch (Type) {
    case EFactType::TargetVisual:
        return TargetVisual == other.TargetVisual;
    case EFactType::TargetObject:
        return TargetObject == other.TargetObject;
    // One loss per sender, whichever agent was lost.
    case EFactType::TargetLost:
        return true;
    }
    return false;
}
