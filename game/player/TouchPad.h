#pragma once
// The look pad on the right half of the screen: how far the finger moved in the last move, in pixels.
#include "player/TouchArea.h"

class TouchPad : public TouchArea {
public:
    engine::Vector2 Move() const { return m_Move; } // px

protected:
    void OnTouchBegin(const engine::Touch& /*touch*/) override { m_Move = engine::Vector2(0.0f); }
    void OnTouchStationary(const engine::Touch& /*touch*/) override { m_Move = engine::Vector2(0.0f); }
    void OnTouchMove(const engine::Touch& /*touch*/, engine::Vector2 move) override { m_Move = move; }
    void OnTouchEnd(const engine::Touch& /*touch*/) override { m_Move = engine::Vector2(0.0f); }

private:
    engine::Vector2 m_Move{0.0f};
};
