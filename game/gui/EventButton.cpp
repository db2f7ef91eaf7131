/*
 * Turns pointer events into the Down, Up, Click and Pressed events, with m_IsDown carrying the
 * hold from press to release so that OnUpdate can repeat Pressed every frame.
 */
#include "gui/EventButton.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"

REGISTER_COMPONENT(EventButton);

void EventButton::OnPointerDown(engine::PointerEventData& event) {
    engine::Button::OnPointerDown(event);
    if (IsInteractable() && !event.IsUsed()) {
        m_Down.Invoke(this);
        m_IsDown = true;
        event.Use();
    }
}

void EventButton::OnPointerUp(engine::PointerEventData& event) {
    engine::Button::OnPointerUp(event);
    // Cleared before the test, so the hold ends even if the button was made non-interactable
    // meanwhile or the event is already used.
    m_IsDown = false;
    if (IsInteractable() && !event.IsUsed()) {
        m_Up.Invoke(this);
        event.Use();
    }
}

void EventButton::OnPointerClick(engine::PointerEventData& event) {
    engine::Button::OnPointerClick(event);
    if (IsInteractable()) {
        m_Click.Invoke(this);
        event.Use();
    }
}

void EventButton::OnUpdate() {
    engine::Button::OnUpdate();
    if (m_IsDown) m_Pressed.Invoke(this);
}

void EventButton::OnDisable() {
    engine::Button::OnDisable();
    // A button disabled while held would otherwise go on sending Pressed once enabled again.
    m_IsDown = false;
}

void EventButton::Show() {
    GetObject()->SetActive(true);
    m_IsButtonActive = true;
}

void EventButton::Hide() {
    GetObject()->SetActive(false);
    m_IsButtonActive = false;
}
