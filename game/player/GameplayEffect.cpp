/*
 * Runs an effect from Activate to Deactivate. Activate starts the particle systems gathered by
 * Initialize and loads the countdown; Deactivate stops them and sets the finished flag, which the
 * effect manager polls to reclaim the object.
 */
#include "player/GameplayEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(GameplayEffect);

void GameplayEffect::Fields(engine::FieldVisitor& v) {
    Field(v, "Lifetime", m_Lifetime);
    Field(v, "PreCacheAmount", m_PreCacheAmount);
}

void GameplayEffect::SafeActivate(GameplayEffect* effect) {
    if (effect) effect->Activate();
}

void GameplayEffect::Initialize(engine::SceneObject* poolParent) {
    m_PoolParent = poolParent;
    m_Particles.clear();
    GetObject()->GetComponentsInChildren(m_Particles, false);
}

void GameplayEffect::Activate(const engine::Vector3& position, engine::SceneObject* parent) {
    if (parent) {
        GetObject()->SetParent(parent, true);
        // Remembered so that Deactivate knows to move the object back under the pool's parent.
        m_ParentTemporary = parent;
    }
    // Set after the change of parent, so the requested place holds whichever parent the effect
    // rides on.
    SetPosition(position);
    SetActive(true);
    for (engine::ParticleSystem* particles : m_Particles)
        particles->Play();
    // Clears the flag left by the previous run; otherwise the manager would reclaim a reused
    // effect while it plays.
    m_IsFinished = false;
    m_Duration = m_Lifetime;
}

void GameplayEffect::Activate() {
    Activate(Position(), nullptr);
}

void GameplayEffect::Deactivate() {
    if (m_ParentTemporary) {
        GetObject()->SetParent(m_PoolParent, true);
        m_ParentTemporary = nullptr;
    }
    for (engine::ParticleSystem* particles : m_Particles)
        particles->Stop();
    SetActive(false);
    m_IsFinished = true;
}

void GameplayEffect::OnUpdate() {
    if (m_Lifetime <= 0.0f) return;
    m_Duration -= engine::Time::DeltaTime();
    if (m_Duration < 0.0f) Deactivate();
}
