#pragma once
// Runs every enabled animator and particle system once per frame, after the late updates (the frame loop's
// Animate hook). It works the same without a GL context, so tests see poses, events and particles headless.
#include "engine/core/Service.h"
#include "engine/scene/ComponentSet.h"

namespace engine {

class Animator;
class ParticleSystem;

class AnimationSystem : public Service {
public:
    // Joins the frame loop the first time anything asks for it.
    static AnimationSystem& Instance();

    ComponentSet<Animator>& Animators() { return m_Animators; }
    ComponentSet<ParticleSystem>& ParticleSystems() { return m_Particles; }

    // Animators on unscaled time (menus, the HUD) keep running while the game is paused.
    void Animate(float dt) override;

private:
    AnimationSystem() = default;
    ComponentSet<Animator> m_Animators;
    ComponentSet<ParticleSystem> m_Particles;
};

} // namespace engine
