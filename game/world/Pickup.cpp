/*
 * Carries an item from setup through spawning to its one successful take. Initialize stores the
 * settings and glow range, Spawn adds the place and director, and OnUpdate then runs the highlight
 * test and any take countdown. Take is the fixed sequence, while subclasses change its parts
 * through OnCanTake and OnTake. Without a spawn point or a positive range there is no glow.
 */
#include "world/Pickup.h"

#include "ai/Agent.h"
#include "core/GameSettings.h"
#include "core/ItemSettings.h"
#include "core/SettingsManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/IGameplayComponent.h"
#include "gameplay/IItemSpawnPoint.h"
#include "gameplay/Wish.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/GameplayEffectData.h"
#include "player/Player.h"

REGISTER_COMPONENT(Pickup);

void Pickup::Fields(engine::FieldVisitor& v) {
    Field(v, "DeactivationDelay", m_DeactivationDelay);
    Field(v, "FailedIcon", m_FailedIcon);
    Field(v, "FailedTextID", m_FailedTextID);
    Field(v, "TakeEffect", m_TakeEffect);
    Field(v, "EffectOffset", m_EffectOffset);
    Field(v, "PickupSound", m_PickupSound);
}

void Pickup::Initialize(const ItemSettings* settings) {
    m_Settings = settings;
    m_EffectRange = SettingsManager::Instance().GameSettings().Pickups.EffectRange;
    m_Animator = GetObject()->GetComponent<engine::Animator>();
    OnInitailized(settings);
}

void Pickup::Initialize(const Wish& wish) {
    // Only the address is kept, so the wish must outlive this pickup's use of it.
    m_Wish = &wish;
    Initialize(wish.Item);
}

void Pickup::Spawn(const IItemSpawnPoint* spawnPoint, GameplayDirector* director) {
    m_SpawnPoint = spawnPoint;
    if (spawnPoint) SetPosition(spawnPoint->Position());
    m_GameplayDirector = director;
    m_Highlight.DelayCheck(EFFECT_CHECK_TIME);
    // Hands the director to a gameplay component on the same object, such as
    // OutOfPlayerTurningObject, which stands still without one.
    if (auto* component = GetObject()->GetComponent<IGameplayComponent>()) component->Initialize(director);
    OnSpawned(spawnPoint);
}

bool Pickup::CanTake() {
    // OnCanTake may do more than answer: PickupWashingMachine starts its wash there. Testing
    // m_IsFinished first keeps a taken pickup from reaching it.
    return !m_IsFinished && OnCanTake();
}

bool Pickup::Take(Agent* owner) {
    if (m_IsFinished || !OnCanTake()) return false;
    OnTake(owner);
    StopHighlight();
    // Played on the owner's source because OnTake may already have switched this object off.
    // Without an owner or source the take is silent but still succeeds.
    if (m_PickupSound && owner && owner->Audio()) owner->Audio()->PlayOneShot(m_PickupSound);
    m_IsFinished = true;
    return true;
}

// With a delay of 0 the object goes off at once; with 1.5 it stays for OnUpdate to count down. An
// override that skips this version starts no countdown.
void Pickup::OnTake(Agent* /*owner*/) {
    if (m_DeactivationDelay <= 0.0f) {
        GetObject()->SetActive(false);
        return;
    }
    m_DeactivationTime = m_DeactivationDelay;
    if (m_Animator) m_Animator->SetBool("activate", true);
    StartTakeEffect(m_EffectOffset);
}

void Pickup::StartTakeEffect(const engine::Vector3& offset) {
    EffectManager* effects = m_GameplayDirector ? m_GameplayDirector->GetEffectManager() : nullptr;
    if (!m_TakeEffect || !effects) return;
    if (GameplayEffect* effect = effects->GetEffect(m_TakeEffect)) effect->Activate(Position() + offset);
}

void Pickup::StopHighlight() {
    m_Highlight.Stop();
}

void Pickup::OnUpdate() {
    UpdateHighlight();
    if (m_DeactivationDelay > 0.0f && m_DeactivationTime != 0.0f) {
        m_DeactivationTime -= engine::Time::DeltaTime();
        if (m_DeactivationTime < 0.0f) {
            m_DeactivationTime = 0.0f;
            GetObject()->SetActive(false);
            // Take stopped the glow already, but UpdateHighlight kept running during the delay and
            // may have started it again.
            StopHighlight();
        }
    }
}

// Tested a few times a second; it keeps running while a taken pickup plays out its delay.
void Pickup::UpdateHighlight() {
    if (!m_SpawnPoint || !m_Highlight.CheckDue(engine::Time::DeltaTime(), EFFECT_CHECK_TIME)) return;
    const GameplayEffectData& data = m_SpawnPoint->EffectData();
    if (m_EffectRange <= 0.0f || !data.Effect) return;
    Player* player = m_GameplayDirector ? m_GameplayDirector->GetPlayer() : nullptr;
    if (!player) return;
    if (!Highlight::IsPlayerNear(*player, Position(), m_EffectRange)) {
        StopHighlight();
        return;
    }
    // Nearness is measured from the pickup, but the glow appears at the effect data's own position
    // or, failing that, at the spawn point.
    engine::Vector3 at = data.Position ? data.Position->GetTransform().Position() : m_SpawnPoint->Position();
    m_Highlight.Start(m_GameplayDirector, data.Effect, at, nullptr);
}
