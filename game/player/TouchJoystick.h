#pragma once
// The movement joystick on the left half of the screen: the finger's offset from where it went down, full at half
// the drawn joystick's height. The drawn joystick follows the finger and shows the deflection.
#include "player/TouchArea.h"

namespace engine {
class RectTransform;
}

class TouchJoystick : public TouchArea {
public:
    engine::Vector2 Move() const { return m_Move; }   // length 0..1
    engine::Vector2 Pivot() const { return m_Pivot; } // px where the finger went down
    float MaxDistance() const { return m_MaxDistance; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnTouchBegin(const engine::Touch& touch) override;
    void OnTouchMove(const engine::Touch& touch, engine::Vector2 move) override;
    void OnTouchEnd(const engine::Touch& touch) override;

private:
    void ShowDeflection();

    engine::RectTransform* m_JoystickRect = nullptr; // the drawn joystick's base, on the template
    engine::RectTransform* m_Knob = nullptr;         // the drawn knob inside it
    float m_MaxDistance = 0.0f;                      // px
    engine::Vector2 m_Move{0.0f};
    engine::Vector2 m_Pivot{0.0f};
    engine::Vector2 m_RestPosition{0.0f}; // canvas units: where the drawn joystick waits
};
