/*
 * Charms the guards in range in short repeated passes while the decoy stands, and remembers the
 * ones it reached. When it goes, those guards get a fact that the target was lost at the decoy's
 * position. Activation resets the pass timer and the list, so each use starts afresh.
 */
#include "player/AbilityObjectDecoy.h"

#include <algorithm>

#include "ai/AIConfig.h"
#include "ai/Blackboard.h"
#include "ai/Enemy.h"
#include "ai/Fact.h"
#include "ai/FactsManager.h"
#include "core/AbilitySettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"
#include "player/Ability.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"

REGISTER_COMPONENT(AbilityObjectDecoy);

void AbilityObjectDecoy::Fields(engine::FieldVisitor& v) {
    Field(v, "SpawnEffect", m_SpawnEffect);
}

void AbilityObjectDecoy::OnInitialize() {
    m_Targets.reserve(TARGETS_CAPACITY);
}

void AbilityObjectDecoy::PlaySpawnEffect() {
    GameplayDirector* director = Owner() ? Owner()->GetGameplayDirector() : nullptr;
    EffectManager* effects = director ? director->GetEffectManager() : nullptr;
    GameplayEffect* effect = effects && m_SpawnEffect ? effects->GetEffect(m_SpawnEffect) : nullptr;
    if (effect) effect->Activate(Position());
}

void AbilityObjectDecoy::OnActivate() {
    PlaySpawnEffect();
    m_ScanTime = 0.0f;
    m_Targets.clear();
}

void AbilityObjectDecoy::OnUpdate() {
    // The base call may run the duration out, switch the object off and clear the targets. The
    // check after it keeps one more pass from charming guards once the decoy is gone.
    AbilityObject::OnUpdate();
    if (!GetAbility() || !IsActive()) return;
    m_ScanTime -= engine::Time::DeltaTime();
    if (m_ScanTime > 0.0f) return;
    // Even the shortest charm of 1 s is longer than the 0.25 s between passes, so a guard that
    // stays in range is given new time early.
    m_ScanTime = CHARM_INTERVAL;
    GameplayDirector* director = Owner() ? Owner()->GetGameplayDirector() : nullptr;
    const AbilitySettings* settings = GetAbility() ? GetAbility()->Settings() : nullptr;
    if (!director || !settings) return;
    for (Enemy* guard : director->Enemies()) {
        if (engine::Math::Distance(guard->Position(), Position()) > settings->Range) continue;
        Blackboard* board = guard->GetBlackboard();
        if (!board) continue;
        board->CharmTime = engine::Random::Range(CHARM_MIN_TIME, CHARM_MAX_TIME);
        board->Decoy = this;
        // A guard is listed once however many passes reach it, so it gets a single fact at the
        // end.
        if (std::find(m_Targets.begin(), m_Targets.end(), guard) == m_Targets.end()) m_Targets.push_back(guard);
    }
}

void AbilityObjectDecoy::OnDeactivate() {
    PlaySpawnEffect();
    for (Enemy* guard : m_Targets) {
        FactsManager* facts = guard->Facts();
        const AIConfig* config = guard->GetAIConfig();
        // The fact's distance and lifetime come from the guard's own configuration, so a guard
        // without one is passed over.
        if (!facts || !config) continue;
        Fact& fact = FactsManager::GetEmptyFact();
        fact.Type = EFactType::TargetLost;
        fact.Sender = guard;
        fact.MaxDistance = config->ReportTargetDistance;
        fact.Lifetime = config->VisualTargetLifetime;
        fact.Position = Position();
        fact.TargetVisual = nullptr;
        facts->AddFact(fact, true);
    }
    m_Targets.clear();
}
