#pragma once
// The floating mark over a wardrobe or locker that shows the player where it can hide: it pops up when the player
// comes near and closes when the player walks off or climbs in.
#include "core/BaseBehaviour.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

class HidingMark : public BaseBehaviour {
public:
    static constexpr int STATE_INITIAL = -1;
    static constexpr int STATE_HIDDEN = 0;
    static constexpr int STATE_SHOWN = 1;

    // Finds the animator and the "Model" child and shrinks the model to nothing until the first show.
    void Initialize();
    void Show();
    void Hide();
    // The close animation has ended: the model and the animator rest until the next show.
    void OnMarkClosed();
    int State() const { return m_State; }
    engine::SceneObject* Model() const { return m_Model; }

private:
    engine::Animator* m_Animator = nullptr;
    engine::SceneObject* m_Model = nullptr;
    int m_State = STATE_INITIAL;
};
