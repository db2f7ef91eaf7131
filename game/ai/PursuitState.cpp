/*
 * Runs the guard to its current target at run speed, with the alert emote showing. Each update
 * sends it towards the target's latest position, and the chase ends when GoTo refuses that
 * position or when the destination is reached. Whether the state may run at all is judged apart,
 * from the target, its hiding and its position.
 */
#include "ai/PursuitState.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/ComponentEmotes.h"
#include "ai/ComponentSensors.h"
#include "ai/IAIEntity.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/AgentSettings.h"
#include "core/EmoteSettings.h"
#include "core/SettingsManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "world/IAttractiveObject.h"

PursuitState::PursuitState(IAIEntity* entity) : AIState(entity) {
    if (Config()) m_EmoteSettings = SettingsManager::GetSettings<EmoteSettings>(Config()->AlertEmoteID);
    if (m_EmoteSettings) Speeches = m_EmoteSettings->Sounds.Clips;
}

void PursuitState::OnEnterState() {
    if (Owner()->NavAgent() && Owner()->Settings()) Owner()->NavAgent()->SetSpeed(Owner()->Settings()->RunSpeed);
    if (Owner()->Emotes()) Owner()->Emotes()->ShowEmote(Config()->AlertEmoteID);
}

void PursuitState::OnExitState() {
    // The run speed set on entry stays on the nav agent, so it has to be put back here for the
    // states that follow.
    if (Owner()->NavAgent() && Owner()->Settings()) Owner()->NavAgent()->SetSpeed(Owner()->Settings()->Speed);
    if (Owner()->Emotes()) Owner()->Emotes()->HideEmote();
}

void PursuitState::OnUpdate(float /*deltaTime*/) {
    TargetsManager* targets = AIEntity()->Targets();
    // Renewed every frame, so a moving player is followed.
    if (targets->HasTarget() && !GoTo(targets->GetTarget().Position())) IsFinished = true;
    Speak();
}

void PursuitState::OnDestinationReached() {
    AIState::OnDestinationReached();
    Target& target = AIEntity()->Targets()->GetTarget();
    // Reaching an agent does not verify it; the other target types are verified on arrival.
    if (target.Type != ETargetType::Agent) target.Verified();
    if (target.TargetObject) target.TargetObject->Inspect(Owner());
    IsFinished = true;
}

bool PursuitState::GetIsValid() const {
    if (!AIState::GetIsValid() || IsCharmed() || !HasValidTarget()) return false;
    const TargetsManager* targets = AIEntity()->Targets();
    if (Agent* agent = TargetAgent()) {
        // A hidden agent stays a valid target only for eyes that can see hidden ones; a guard
        // without eyes gives up as soon as the agent hides.
        const SensorEyes* eyes = AIEntity()->Sensors() ? AIEntity()->Sensors()->Eyes() : nullptr;
        if (agent->IsHidden() && !(eyes && eyes->CanSeeHiddenTarget())) return false;
    }
    return GetIsValidPosition(targets->GetTarget().Position());
}
