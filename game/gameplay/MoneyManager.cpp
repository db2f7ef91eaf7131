/*
 * Builds a shuffled cache of hidden money objects at initialization and, independently of it,
 * plays a random money effect at a pickup's position. The director's wishlist must be filled
 * before Initialize, because its size sets how many objects are made.
 */
#include "gameplay/MoneyManager.h"

#include "core/ListUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/Money.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(MoneyManager);

void MoneyManager::MoneyEffect::Fields(engine::FieldVisitor& v) {
    Field(v, "Price", Price);
    Field(v, "Effect", Effect);
}

void MoneyManager::Fields(engine::FieldVisitor& v) {
    Field(v, "Templates", m_Templates);
    Field(v, "EffectTemplates", m_EffectTemplates);
}

void MoneyManager::OnInitialize(GameplayDirector* director) {
    m_Cache.clear();
    m_Used.clear();
    m_Cache.reserve(CACHE_CAPACITY);
    m_Used.reserve(CACHE_CAPACITY);
    const size_t wishes = director ? director->Wishlist().size() : 0;
    if (wishes == 0) return;
    if (m_Templates.empty()) {
        engine::Log::Error("MoneyManager::OnInitialize: no money templates; the wishes get no money");
        return;
    }
    // A template is drawn anew for each wish, so repeats are normal: 5 wishes over 2 templates use
    // one of them at least three times. A failed draw is skipped, not retried, so the cache can
    // end up smaller than the wishlist.
    for (size_t i = 0; i < wishes; ++i) {
        const engine::Template* money = m_Templates[ListUtils::GetRandomElementIndex(m_Templates)];
        engine::SceneObject* object = money ? money->Instantiate(GetObject()) : nullptr;
        if (!object) continue;
        object->SetActive(false);
        auto* component = object->GetComponent<Money>();
        if (!component) {
            engine::Log::Error("MoneyManager::OnInitialize: the money template has no Money; skipped");
            object->Destroy();
            continue;
        }
        m_Cache.push_back(component);
    }
    ListUtils::Shuffle(m_Cache);
}

// The entry is drawn before its effect is checked, so drawing one without an effect plays nothing
// this time; there is no second draw.
void MoneyManager::PlaceMoneyFor(const Pickup* pickup) {
    if (!pickup || m_EffectTemplates.empty()) return;
    const MoneyEffect& entry = m_EffectTemplates[ListUtils::GetRandomElementIndex(m_EffectTemplates)];
    EffectManager* effects = GetGameplayDirector() ? GetGameplayDirector()->GetEffectManager() : nullptr;
    if (!entry.Effect || !effects) return;
    if (GameplayEffect* effect = effects->GetEffect(entry.Effect)) effect->Activate(pickup->Position());
}
