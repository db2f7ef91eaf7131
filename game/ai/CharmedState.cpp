/*
 * Picks one watch point on entry, walks the guard there, then keeps it in place and turned towards
 * the decoy. The decoy is read afresh from the blackboard on each update, while the point stays
 * fixed until the state is entered again. An effect is activated at the guard on entry and
 * released on exit.
 */
#include "ai/CharmedState.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/Blackboard.h"
#include "ai/IAIEntity.h"
#include "ai/NavMeshUtils.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/AbilityObjectDecoy.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"

void CharmedState::OnEnterState() {
    m_IsPositionReached = false;
    m_Position = ChooseWatchPoint();
    GameplayDirector* director = Owner()->GetGameplayDirector();
    EffectManager* effects = director ? director->GetEffectManager() : nullptr;
    m_Effect = effects && Config() ? effects->GetEffect(Config()->CharmedEffect) : nullptr;
    if (m_Effect) m_Effect->Activate(Owner()->GetTargetPosition(), Owner()->GetObject());
}

void CharmedState::OnExitState() {
    if (m_Effect) m_Effect->Deactivate();
    m_Effect = nullptr;
}

engine::Vector3 CharmedState::ChooseWatchPoint() const {
    Agent* guard = Owner();
    const AbilityObjectDecoy* decoy = AIEntity()->GetBlackboard() ? AIEntity()->GetBlackboard()->Decoy : nullptr;
    if (!decoy) return guard->Position();
    // The random vector is at most 1 long, so the scale is an upper bound and not the distance
    // itself: a vector of length 0.4 scaled by 3 ends 1.2 m away, and less once its height is
    // dropped below.
    engine::Vector3 offset =
        engine::Random::InsideUnitSphere() * engine::Random::Range(WATCH_MIN_DISTANCE, WATCH_MAX_DISTANCE);
    // At the decoy's height, so a decoy on an upper floor draws the guard up there.
    engine::Vector3 candidate = decoy->Position() + engine::Vector3(offset.x, 0.0f, offset.z);
    // -1 has all bits set, so without a nav agent the mask leaves no area out.
    int areas = guard->NavAgent() ? guard->NavAgent()->AreaMask() : -1;
    engine::Vector3 reachable;
    if (NavMeshUtils::GetSafeNavmeshPosition(guard->Position(), candidate, areas, reachable, WATCH_SAFE_RADIUS))
        return reachable;
    // With no reachable point found, the guard watches from where it stands.
    return guard->Position();
}

void CharmedState::OnUpdate(float /*deltaTime*/) {
    const AbilityObjectDecoy* decoy = AIEntity()->GetBlackboard() ? AIEntity()->GetBlackboard()->Decoy : nullptr;
    if (!decoy) {
        IsFinished = true;
        return;
    }
    if (!m_IsPositionReached) {
        SetMoveAnim();
        GoTo(m_Position);
    } else {
        // Holds the spot and keeps the decoy in view.
        GoTo(m_Position);
        RotateToDiraction(engine::Math::Normalize(decoy->Position() - Owner()->Position()));
    }
}

void CharmedState::OnDestinationReached() {
    AIState::OnDestinationReached();
    // OnUpdate turns the guard from now on; only a new entry clears the flag.
    m_IsPositionReached = true;
}

bool CharmedState::GetIsValid() const {
    return AIState::GetIsValid() && IsCharmed();
}
