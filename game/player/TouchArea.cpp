/*
 * Turns the raw touch list into begin, stationary, move and end calls for one finger in a
 * screen-wide strip. Initialize() must set the strip first; each update then picks a touch, and
 * its phase decides which hook of the subclass runs. The remembered finger and position link one
 * update to the next.
 */
#include "player/TouchArea.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"

void TouchArea::Fields(engine::FieldVisitor& v) {
    Field(v, "Size", m_Size);
    Field(v, "Sensitivity", m_Sensitivity);
}

void TouchArea::Initialize(ESide side, FingerRule isValidFingerID, float scaleFactor, float sensitivity) {
    m_Side = side;
    m_IsValidFingerID = std::move(isValidFingerID);
    m_ScaleFactor = scaleFactor;
    // At the default size of 0.5 on a 2000 px wide screen, the strip is 1000 px and the right one
    // starts at x = 1000. It is computed once, so a changed screen size needs another
    // Initialize().
    float width = m_Size * float(engine::Screen::Width());
    m_AreaRect = engine::Rect{side == ESide::Left ? 0.0f : float(engine::Screen::Width()) - width, 0.0f, width,
                              float(engine::Screen::Height())};
    if (sensitivity > 0.0f) m_Sensitivity = sensitivity;
    // Comes last so that the subclass can already read the scale factor.
    OnInitialize();
}

const engine::Touch* TouchArea::ChooseTouch() const {
    for (const engine::Touch& touch : engine::Input::Instance().Touches()) {
        if (m_IsValidFingerID && !m_IsValidFingerID(touch.FingerId)) continue;
        // The claimed finger still matches after sliding out of the strip, so a drag isn't cut off
        // at the edge.
        if (m_AreaRect.Contains(touch.Position) || touch.FingerId == m_LastFingerID) return &touch;
    }
    return nullptr;
}

void TouchArea::OnUpdate() {
    if (engine::Input::Instance().TouchCount() == 0) return;
    const engine::Touch* touch = ChooseTouch();
    if (!touch) {
        m_LastFingerID = -1;
        m_LastPosition = engine::Vector2(0.0f);
        return;
    }
    switch (touch->Phase) {
    case engine::ETouchPhase::Began:
        m_LastFingerID = touch->FingerId;
        m_LastPosition = touch->Position;
        m_IsInitialMove = true;
        OnTouchBegin(*touch);
        break;
    case engine::ETouchPhase::Stationary:
        m_LastFingerID = touch->FingerId;
        m_LastPosition = touch->Position;
        OnTouchStationary(*touch);
        break;
    case engine::ETouchPhase::Ended:
    case engine::ETouchPhase::Canceled:
        m_LastFingerID = -1;
        OnTouchEnd(*touch);
        break;
    case engine::ETouchPhase::Moved:
        if (m_IsInitialMove) {
            m_LastPosition = touch->Position;
            m_IsInitialMove = false;
        } else {
            // The step is relative to the last position, which must be updated afterwards or the
            // move would be zero.
            OnTouchMove(*touch, touch->Position - m_LastPosition);
            m_LastPosition = touch->Position;
        }
        break;
    }
}
