#pragma once
// A scary set piece that plays its animation while set off (a lid that lifts, a figure that swings out).
#include "ai/ScaryObject.h"

namespace engine {
class Animator;
}

class AnimatedScaryObject : public ScaryObject {
protected:
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;

    engine::Animator* m_Animator = nullptr;
};
