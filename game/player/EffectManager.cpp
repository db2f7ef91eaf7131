/*
 * Builds one pool per usable template and moves effects between its free and used lists. GetEffect
 * takes from the free list, filling it first if it is empty, and leaves activation to the caller.
 * OnUpdate polls the used effects and returns the finished ones, so nothing has to be handed back
 * by hand.
 */
#include "player/EffectManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "player/GameplayEffect.h"

REGISTER_COMPONENT(EffectManager);

void EffectManager::Fields(engine::FieldVisitor& v) {
    Field(v, "Effects", m_Templates);
}

void EffectManager::OnInitialize(GameplayDirector* /*director*/) {
    m_Effects.clear();
    m_Effects.reserve(std::max(EFFECTS_CAPACITY, m_Templates.size()));
    for (const engine::Template* effect : m_Templates) {
        if (!effect) continue;
        EffectData pool;
        pool.Template = effect;
        pool.Parent = GetObject();
        pool.Cache.reserve(POOL_CAPACITY);
        pool.Used.reserve(POOL_CAPACITY);
        // The amount to pre-cache is known only from an instance, so one is made first and the
        // rest follow: an amount of 10 gives 1 + 9. A template that fails here gets no pool, and
        // GetEffect returns null for it.
        if (!Fill(pool, 1)) continue;
        // At least 1, so that a later refill of an empty pool adds something to take.
        pool.PreCacheAmount = std::max(1, pool.Cache.back()->PreCacheAmount());
        Fill(pool, pool.PreCacheAmount - 1);
        m_Effects.push_back(std::move(pool));
    }
}

bool EffectManager::Fill(EffectData& pool, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = pool.Template->Instantiate(pool.Parent);
        GameplayEffect* effect = object ? object->GetComponent<GameplayEffect>() : nullptr;
        if (!effect) {
            engine::Log::Error("EffectManager: the effect template \"" + pool.Template->Path() +
                               "\" has no GameplayEffect on its root; it is not played");
            if (object) object->Destroy();
            return false;
        }
        // Has to come before the object is switched off, because it gathers the particle systems
        // of active parts only.
        effect->Initialize(pool.Parent);
        object->SetActive(false);
        pool.Cache.push_back(effect);
    }
    return true;
}

GameplayEffect* EffectManager::GetEffect(const engine::Template* effect) {
    if (!effect) return nullptr;
    auto pool = std::find_if(m_Effects.begin(), m_Effects.end(),
                             [effect](const EffectData& p) { return p.Template == effect; });
    if (pool == m_Effects.end()) return nullptr;
    if (pool->Cache.empty() && !Fill(*pool, pool->PreCacheAmount)) return nullptr;
    GameplayEffect* free = pool->Cache.back();
    pool->Cache.pop_back();
    // The caller should activate the effect before the manager's next update: a reused one still
    // reports finished until then and would go straight back to the free list.
    pool->Used.push_back(free);
    return free;
}

void EffectManager::OnUpdate() {
    for (EffectData& pool : m_Effects) {
        // Walks backward so that erasing an entry does not skip the one that moves into its place.
        for (size_t i = pool.Used.size(); i-- > 0;) {
            GameplayEffect* effect = pool.Used[i];
            if (!effect->IsFinished()) continue;
            effect->SetActive(false);
            pool.Used.erase(pool.Used.begin() + std::ptrdiff_t(i));
            pool.Cache.push_back(effect);
        }
    }
}
