#pragma once
// A visual effect of the level (sparks of a taken gift, the decoy's glow, a machine's puff): a pooled object with
// particle systems that plays at a place, optionally riding on another object, for its lifetime, and then goes
// back to its pool under the effect manager.
#include <vector>

#include "core/BaseBehaviour.h"

namespace engine {
class ParticleSystem;
class SceneObject;
} // namespace engine

class GameplayEffect : public BaseBehaviour {
public:
    // Activate() when there is an effect.
    static void SafeActivate(GameplayEffect* effect);

    // Once, when its pool makes it: remembers the pool's object and the particle systems of its active parts.
    void Initialize(engine::SceneObject* poolParent);
    // Plays at the world position; with a parent it rides on it until it ends.
    void Activate(const engine::Vector3& position, engine::SceneObject* parent = nullptr);
    // Plays where it stands.
    void Activate();
    // Stops, goes back under its pool's object and is switched off; the pool takes it back on its next frame.
    void Deactivate();

    bool IsFinished() const { return m_IsFinished; }
    int PreCacheAmount() const { return m_PreCacheAmount; }
    float Lifetime() const { return m_Lifetime; }
    engine::SceneObject* TemporaryParent() const { return m_ParentTemporary; }
    const std::vector<engine::ParticleSystem*>& Particles() const { return m_Particles; }

    void Fields(engine::FieldVisitor& v) override;
    void OnUpdate() override;

private:
    float m_Lifetime = 1.0f;   // s, scene data; 0 or less: plays until Deactivate()
    int m_PreCacheAmount = 10; // scene data: instances its pool makes at a time, >= 1
    bool m_IsFinished = false;
    float m_Duration = 0.0f; // s left
    std::vector<engine::ParticleSystem*> m_Particles;
    engine::SceneObject* m_ParentTemporary = nullptr; // what it rides on while it plays
    engine::SceneObject* m_PoolParent = nullptr;
};
