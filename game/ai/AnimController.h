#pragma once
// An agent's hold on its animator: what the AI sets in a frame (a speed, an alert flag) lasts only that frame,
// because every frame starts by putting the float, int and bool parameters back to their defaults. Triggers are
// left alone until the animator consumes them. Without an animator every call does nothing.
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {
class Animator;
}

class AnimController {
public:
    static constexpr size_t PARAMS_CAPACITY = 16;

    AnimController() { m_Params.reserve(PARAMS_CAPACITY); }

    engine::Animator* Animator() const { return m_Animator; }
    void Initialize(engine::Animator* animator);
    void SetFloat(int nameHash, float value);
    void SetInt(int nameHash, int value);
    void SetBool(int nameHash, bool value);
    void SetTrigger(int nameHash);
    void Update();

private:
    engine::Animator* m_Animator = nullptr;
    std::vector<engine::AnimatorParameter> m_Params; // copied at each spawn
};
