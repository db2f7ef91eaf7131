/*
 * Turns noise messages into facts for the guard that hears them. Every guard's ears get the same
 * message and decide for themselves: in range the noise counts, out of range only if no listed
 * guard is nearer to it. Listening lasts from OnInitialize to OnDeinitialize.
 */
#include "ai/SensorEars.h"

#include <limits>

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/IAIEntity.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "world/IAttractiveObject.h"

SensorEars::SensorEars(Agent* owner) : SensorBase(owner), m_AIEntity(dynamic_cast<IAIEntity*>(owner)) {}

void SensorEars::OnInitialize() {
    const AIConfig* config = m_AIEntity ? m_AIEntity->GetAIConfig() : nullptr;
    // Without a config the range is 0, and distant noises arrive by the nearest-guard rule alone.
    m_Range = config ? config->HearingRange : 0.0f;
    Messages::Subscribe(MessageID::Noise::Appeared, this, &SensorEars::OnNoiseAppeared);
}

void SensorEars::OnDeinitialize() {
    Messages::Unsubscribe(MessageID::Noise::Appeared, this, &SensorEars::OnNoiseAppeared);
}

void SensorEars::OnNoiseAppeared(const MessageArg& sender, const MessageArg& /*payload*/) {
    auto* source = dynamic_cast<IAttractiveObject*>(sender.As<engine::Component>());
    if (!source) {
        engine::Log::Error("SensorEars.cpp OnNoiseAppeared: a noise whose sender draws no guard");
        return;
    }
    if (!m_AIEntity || !m_AIEntity->Facts()) return;
    engine::Vector3 at = source->Position();
    if (engine::Math::Distance(at, Owner()->Position()) > m_Range) {
        // Out of earshot: heard all the same when this is the nearest guard, so no noise goes unheard.
        const Agent* nearest = Owner();
        if (const GameplayDirector* director = Owner()->GetGameplayDirector()) {
            float best = std::numeric_limits<float>::max();
            for (const Enemy* enemy : director->Enemies()) {
                float d = engine::Math::Distance(at, enemy->Position());
                // The strict comparison gives a tie to the guard listed first, so two equally
                // distant guards do not both come. With a range of 10 m and guards 14 m and 18 m
                // away, the one at 14 m hears the noise.
                if (d < best) {
                    best = d;
                    nearest = enemy;
                }
            }
        }
        // A nearer guard takes the noise. Without a director there is nobody to compare with, and
        // the owner hears it.
        if (nearest != Owner()) return;
    }
    const AIConfig* config = m_AIEntity->GetAIConfig();
    Fact& fact = FactsManager::GetEmptyFact();
    fact.Type = EFactType::TargetObject;
    fact.Sender = m_AIEntity;
    fact.TargetObject = source;
    fact.MaxDistance = m_Range;
    fact.Lifetime = config ? config->NoiseTargetLifetime : 0.0f;
    // The fact is filled in completely before it is added; the false keeps it from being passed on
    // to other guards.
    m_AIEntity->Facts()->AddFact(fact, false);
    Trace("hears a noise");
}
