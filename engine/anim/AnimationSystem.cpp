#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Instance() {
    // Never destroyed: objects still alive when the program ends leave it during its exit.
    static AnimationSystem* system = [] {
        auto* s = new AnimationSystem();
        Service::Add(s);
        return s;
    }();
    return *system;
}

void AnimationSystem::Animate(float dt) {
    float unscaled = Time::UnscaledDeltaTime();
    m_Animators.ForEach([&](Animator& a) { a.Update(a.UsesUnscaledTime() ? unscaled : dt); });
    m_Particles.ForEach([&](ParticleSystem& p) { p.Simulate(dt); });
}

} // namespace engine
