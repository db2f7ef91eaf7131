#pragma once
// Plays the money effect where a wished gift was taken, and keeps the level's money heaps, one per wish, made
// hidden when the game starts.
#include <vector>

#include "core/EPriceType.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/GameplayManager.h"

namespace engine {
class Template;
}
class Money;
class Pickup;

class MoneyManager : public GameplayManager {
public:
    static constexpr size_t CACHE_CAPACITY = 64;

    // An effect the money can play, by how precious the gift looks.
    struct MoneyEffect {
        EPriceType Price = EPriceType::Normal;
        const engine::Template* Effect = nullptr; // a gameplay effect listed in the effect manager
        void Fields(engine::FieldVisitor& v);
    };

    // One of the money effects, picked at random, at the pickup; nothing without effects or a free one.
    void PlaceMoneyFor(const Pickup* pickup);

    const std::vector<Money*>& Cache() const { return m_Cache; }
    const std::vector<Money*>& Used() const { return m_Used; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    // Set on the level.
    std::vector<const engine::Template*> m_Templates; // money heaps, each with a Money component
    std::vector<MoneyEffect> m_EffectTemplates;

    std::vector<Money*> m_Cache; // hidden, not in use
    std::vector<Money*> m_Used;
};
