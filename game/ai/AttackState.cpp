/*
 * Catches a targeted player on entry, plays a random clip of the attack emote, then counts the
 * hold down in updates until the state marks itself finished. GetIsValid limits the attack to a
 * target within CatchRange.
 */
#include "ai/AttackState.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/ComponentSensors.h"
#include "ai/IAIEntity.h"
#include "ai/SensorEyes.h"
#include "core/EmoteSettings.h"
#include "core/SettingsManager.h"
#include "engine/audio/AudioSource.h"
#include "player/Player.h"

AttackState::AttackState(IAIEntity* entity) : AIState(entity) {
    if (Config()) m_Emote = SettingsManager::GetSettings<EmoteSettings>(Config()->AttackEmoteID);
}

void AttackState::OnEnterState() {
    m_EndTime = ATTACK_DURATION;
    // The cast gives null for a missing target or one that is not a Player, and then nobody is
    // caught.
    if (auto* player = dynamic_cast<Player*>(TargetAgent())) player->Catch(Owner());
    if (m_Emote && Owner()->Audio()) {
        if (const engine::AudioClip* clip = m_Emote->Sounds.GetRandomClip()) Owner()->Audio()->PlayOneShot(clip);
    }
}

void AttackState::OnUpdate(float deltaTime) {
    m_EndTime -= deltaTime;
    IsFinished = m_EndTime <= 0.0f;
    SetAlertAnim();
}

bool AttackState::GetIsValid() const {
    if (!AIState::GetIsValid()) return false;
    Agent* agent = TargetAgent();
    if (!agent) return false;
    const SensorEyes* eyes = AIEntity()->Sensors() ? AIEntity()->Sensors()->Eyes() : nullptr;
    // Hiding blocks the attack unless the eyes can see hidden targets; a guard without sensors
    // counts as unable to.
    if (agent->IsHidden() && !(eyes && eyes->CanSeeHiddenTarget())) return false;
    return engine::Math::Distance(agent->Position(), Owner()->Position()) <= Config()->CatchRange;
}
