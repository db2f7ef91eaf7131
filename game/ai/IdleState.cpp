/*
 * Holds the guard where it stands until a random time runs out, turning it towards random nearby
 * spots. Two timers run side by side, one for the state's end and one for the next spot.
 */
#include "ai/IdleState.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "engine/core/Random.h"

IdleState::IdleState(IAIEntity* entity) : AIState(entity) {
    if (Config()) Speeches = Config()->IdleSounds.Clips;
}

void IdleState::OnEnterState() {
    GoTo(Owner()->Position());
    m_StateEndTimer = Config()->IdleDuration.GetRandomValue();
    m_LookAtTimer = Config()->IdleLookAtDuration.GetRandomValue();
}

void IdleState::OnExitState() {
    m_StateEndTimer = 0.0f;
    // Zero means no spot chosen, so the next visit starts without turning until the look timer
    // runs out.
    m_LookAtPosition = engine::Vector3(0.0f);
}

void IdleState::OnUpdate(float deltaTime) {
    m_StateEndTimer -= deltaTime;
    m_LookAtTimer -= deltaTime;
    if (m_LookAtTimer <= 0.0f) {
        m_LookAtTimer = Config()->IdleLookAtDuration.GetRandomValue();
        m_LookAtPosition = Owner()->Position() + engine::Random::InsideUnitSphere() * LOOK_AT_RADIUS;
    }
    if (m_LookAtPosition != engine::Vector3(0.0f)) {
        engine::Vector3 direction = m_LookAtPosition - Owner()->Position();
        // Below that angle it counts as facing the spot and stops turning.
        if (HeadingAngleTo(direction) >= ROTATION_DONE_ANGLE)
            TurnTowards(direction, Config()->IdleRotationSpeed * deltaTime);
    }
    Speak();
    IsFinished = m_StateEndTimer <= 0.0f;
}

bool IdleState::GetIsValid() const {
    return AIState::GetIsValid() && !IsCharmed() && !HasValidTarget();
}
