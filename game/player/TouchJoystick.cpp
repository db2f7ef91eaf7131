/*
 * Converts a finger's distance from its landing point into a move vector and draws it. The base
 * class calls the hooks: a touch sets the pivot, moves are measured from that pivot, and the end
 * resets both and sends the drawing home. Touch positions are in pixels while the drawing uses
 * canvas units, hence the divisions by the scale factor.
 */
#include "player/TouchJoystick.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(TouchJoystick);

void TouchJoystick::Fields(engine::FieldVisitor& v) {
    TouchArea::Fields(v);
    Field(v, "JoystickRect", m_JoystickRect);
    Field(v, "Knob", m_Knob);
}

void TouchJoystick::OnInitialize() {
    float height = m_JoystickRect ? m_JoystickRect->Size().y : 0.0f;
    // A height of 200 canvas units at scale 2 gives a radius of 200 px.
    m_MaxDistance = height * ScaleFactor() * 0.5f;
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(m_MaxDistance > 0.0f)) {
        // A flat joystick would divide by zero: it moves nothing.
        engine::Log::Error("The joystick \"" + GetObject()->Path() + "\" has no height: it moves nothing");
        m_MaxDistance = 0.0f;
    }
    if (m_JoystickRect) m_RestPosition = m_JoystickRect->AnchoredPosition();
}

void TouchJoystick::OnTouchBegin(const engine::Touch& touch) {
    m_Pivot = touch.Position;
    m_Move = engine::Vector2(0.0f);
    // The drawn joystick comes to the finger (its anchors are the screen's lower left corner).
    if (m_JoystickRect && ScaleFactor() > 0.0f) m_JoystickRect->SetAnchoredPosition(touch.Position / ScaleFactor());
    ShowDeflection();
}

void TouchJoystick::OnTouchMove(const engine::Touch& touch, engine::Vector2 /*move*/) {
    if (m_MaxDistance <= 0.0f) return;
    // Measured from the pivot, not summed from steps, so the first move that the base class holds
    // back isn't lost.
    engine::Vector2 offset = touch.Position - m_Pivot;
    float length = glm::length(offset);
    // With a radius of 100 px, an offset of (30, 40) is 50 long and gives (0.3, 0.4); beyond 100
    // px the length stays at 1.
    if (length > 0.0f) m_Move = offset / length * (std::min(length, m_MaxDistance) / m_MaxDistance);
    ShowDeflection();
}

void TouchJoystick::OnTouchEnd(const engine::Touch& /*touch*/) {
    m_Pivot = engine::Vector2(0.0f);
    m_Move = engine::Vector2(0.0f);
    if (m_JoystickRect) m_JoystickRect->SetAnchoredPosition(m_RestPosition);
    ShowDeflection();
}

void TouchJoystick::ShowDeflection() {
    if (m_Knob && ScaleFactor() > 0.0f) m_Knob->SetAnchoredPosition(m_Move * (m_MaxDistance / ScaleFactor()));
}
