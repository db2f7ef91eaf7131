/*
 * Searches around the spot where the guard stood on entering, driven by an inspected fact from its
 * memory. Two independent timers run in OnUpdate, one choosing wander points and one choosing look
 * directions, while m_EndTime counts down the whole search. The fact is held from entry to exit
 * and marked invalid on leaving.
 */
#include "ai/AlertState.h"

#include <algorithm>

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/FactsManager.h"
#include "ai/IAIEntity.h"
#include "engine/core/Random.h"

Fact* AlertState::FactToSearch() const {
    FactsManager* facts = AIEntity()->Facts();
    if (!facts) return nullptr;
    // A lost target hides any noise: if that fact exists but is not inspected, the result is null
    // even when an inspected noise is remembered.
    Fact* fact = facts->GetFact(EFactType::TargetLost);
    if (!fact) fact = facts->GetFact(EFactType::TargetObject);
    return fact && fact->IsInspected ? fact : nullptr;
}

Fact* AlertState::HeldFact() const {
    Fact* fact = m_Fact.Get();
    FactsManager* facts = AIEntity()->Facts();
    if (!fact || !facts) return nullptr;
    const std::vector<Fact*>& memory = facts->Facts();
    // Looks for the same Fact object by address, so an equal but different fact does not count.
    return std::find(memory.begin(), memory.end(), fact) != memory.end() ? fact : nullptr;
}

void AlertState::OnEnterState() {
    m_Fact = FactRef(FactToSearch());
    if (!m_Fact.Get()) {
        IsFinished = true;
        return;
    }
    m_AlertPosition = Owner()->Position();
    m_EndTime = Config()->AlertDuration.GetRandomValue();
}

void AlertState::OnExitState() {
    // The same place is not searched twice.
    if (Fact* fact = HeldFact()) fact->IsValid = false;
    m_Fact = FactRef();
    m_EndTime = 0.0f;
}

void AlertState::OnUpdate(float deltaTime) {
    m_EndTime -= deltaTime;
    Fact* fact = HeldFact();
    if (m_EndTime < 0.0f || !fact || !fact->IsValid) {
        IsFinished = true;
        return;
    }
    m_GoToTimer -= deltaTime;
    if (m_GoToTimer <= 0.0f) {
        // The offset is at most 5 m and also has a vertical part; GoTo settles on the nearest
        // reachable point.
        engine::Vector3 candidate = m_AlertPosition + engine::Random::InsideUnitSphere() * SEARCH_RADIUS;
        if (GoTo(candidate)) {
            m_GoToPosition = candidate;
            m_GoToTimer = Config()->AlertGoToDuration.GetRandomValue();
        } else {
            m_GoToTimer = GO_TO_RETRY_TIME;
        }
    }
    m_LookAtTimer -= deltaTime;
    if (m_LookAtTimer <= 0.0f) ChooseLookDirection();
}

void AlertState::ChooseLookDirection() {
    m_LookAtTimer = Config()->AlertLookAtDuration.GetRandomValue();
    m_LookAtPosition = Owner()->Position() + engine::Random::InsideUnitSphere() * SEARCH_RADIUS;
    RotateToDiraction(m_LookAtPosition - Owner()->Position());
}

// Arriving picks a new look direction at once and restarts its timer, without waiting for the old
// one to run out.
void AlertState::OnDestinationReached() {
    AIState::OnDestinationReached();
    m_GoToPosition = engine::Vector3(0.0f);
    ChooseLookDirection();
}

bool AlertState::GetIsValid() const {
    return AIState::GetIsValid() && !IsCharmed() && !HasValidTarget() && FactToSearch();
}
