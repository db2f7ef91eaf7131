/*
 * Keeps a guard watching a hiding place while a suspicion value between 0 and 1 decides the
 * outcome. Each update raises or lowers the value, then tests both ends: at 0 the targets are
 * cleaned, at 1 the player's hiding place is invalidated, and either way the state finishes. A
 * player who comes out of hiding sets the value to 0 and so ends the state by the first path.
 */
#include "ai/SeekingState.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/ComponentEmotes.h"
#include "ai/ComponentSensors.h"
#include "ai/IAIEntity.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/AgentSettings.h"
#include "player/Player.h"

ComponentEmotes* SeekingState::Emotes() const {
    return Owner()->Emotes();
}

void SeekingState::OnEnterState() {
    if (Emotes() && Owner()->Settings()) Emotes()->ShowEmote(Owner()->Settings()->PlayerInBoxEmoteID);
    // The destination becomes the spot where the guard stands, so it stops walking and watches.
    GoTo(Owner()->Position());
    // The start lies above 0 because 0 finishes the state; a player who stops moving right away
    // still leaves a little suspicion to drain.
    SetSuspicion(START_SUSPICION);
}

void SeekingState::OnExitState() {
    if (Emotes()) Emotes()->HideEmote();
    m_Suspicion = 0.0f;
}

void SeekingState::SetSuspicion(float suspicion) {
    m_Suspicion = engine::Math::Clamp01(suspicion);
    if (Emotes()) Emotes()->SetProgress(m_Suspicion);
}

float SeekingState::SuspicionCharge(float distance, float deltaTime, const AIConfig& config) {
    // With a sight range of 10 m and a charge time of 4 s, a player 5 m away needs 2 s, so a 0.1 s
    // frame adds 0.05. The test below also keeps a distance of 0 from dividing by zero.
    float chargeTime = distance / config.SightRange * config.SuspicionChargeTime;
    // Right at the guard the hiding place is exposed at once.
    return chargeTime > engine::Math::EPSILON ? deltaTime / chargeTime : 1.0f;
}

void SeekingState::OnUpdate(float deltaTime) {
    Agent* target = TargetAgent();
    SensorEyes* eyes = AIEntity()->Sensors() ? AIEntity()->Sensors()->Eyes() : nullptr;
    bool seen = eyes && eyes->GetHasVisualTarget(true);
    AIConfig* config = Config();
    if (target && seen && target->IsMoving()) {
        float distance = engine::Math::Distance(Owner()->Position(), target->Position());
        SetSuspicion(m_Suspicion + SuspicionCharge(distance, deltaTime, *config));
        RotateToDiraction(engine::Math::Normalize(target->Position() - Owner()->Position()));
        if (!target->IsHidden()) SetSuspicion(0.0f);
    } else {
        SetSuspicion(m_Suspicion - deltaTime / config->SuspicionDischargeTime);
        if (target && !target->IsHidden()) SetSuspicion(0.0f);
    }
    if (m_Suspicion <= 0.0f) {
        AIEntity()->Targets()->Clean();
        IsFinished = true;
    } else if (m_Suspicion >= 1.0f) {
        if (auto* player = dynamic_cast<Player*>(target)) player->InvalidateHidingPlace(Owner(), false);
        IsFinished = true;
    }
}

bool SeekingState::GetIsValid() const {
    if (!AIState::GetIsValid() || IsCharmed()) return false;
    // Movement is needed only to begin. Once there is suspicion the state stays valid while the
    // player keeps still, so the value can drain; leaving the state sets it back to 0.
    if (m_Suspicion > 0.0f) return true;
    Agent* target = TargetAgent();
    SensorEyes* eyes = AIEntity()->Sensors() ? AIEntity()->Sensors()->Eyes() : nullptr;
    return target && eyes && eyes->Target() && target->IsHidden() && target->IsMoving();
}
