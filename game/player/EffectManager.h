#pragma once
// Keeps the pools of the level's visual effects: one pool per effect template, filled when the level starts and
// refilled by the template's pre-cache amount whenever it runs dry, so playing an effect makes nothing while a
// pool has a free one. Finished effects come back to their pool on the next frame.
#include <vector>

#include "gameplay/GameplayManager.h"

namespace engine {
class SceneObject;
class Template;
} // namespace engine
class GameplayEffect;

class EffectManager : public GameplayManager {
public:
    static constexpr size_t EFFECTS_CAPACITY = 8;
    static constexpr size_t POOL_CAPACITY = 16;

    // One pool.
    struct EffectData {
        const engine::Template* Template = nullptr;
        engine::SceneObject* Parent = nullptr; // the manager's object: free effects wait under it
        std::vector<GameplayEffect*> Cache;    // free
        std::vector<GameplayEffect*> Used;     // out, until they finish
        int PreCacheAmount = 1;                // made at a time, from the template's effect
    };

    // A free effect of the template (the one freed last); none for a template the manager does not list.
    GameplayEffect* GetEffect(const engine::Template* effect);
    const std::vector<EffectData>& Effects() const { return m_Effects; }

    void Fields(engine::FieldVisitor& v) override;
    void OnUpdate() override;

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    // Makes `count` effects into the pool's free list; false when the template has no effect on it.
    bool Fill(EffectData& pool, int count);

    std::vector<const engine::Template*> m_Templates; // scene data: every effect the level plays
    std::vector<EffectData> m_Effects;
};
