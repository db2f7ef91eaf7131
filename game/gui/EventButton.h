#pragma once
// A button that also tells when it goes down, comes up and is held (the crouch and attack buttons).
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

class EventButton : public engine::Button {
public:
    engine::UIEvent<EventButton*>& Down() { return m_Down; }
    engine::UIEvent<EventButton*>& Up() { return m_Up; }
    engine::UIEvent<EventButton*>& Click() { return m_Click; }
    engine::UIEvent<EventButton*>& Pressed() { return m_Pressed; }
    bool IsDown() const { return m_IsDown; }
    bool IsButtonActive() const { return m_IsButtonActive; }
    void Show();
    void Hide();

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::UIEvent<EventButton*> m_Down, m_Up, m_Click, m_Pressed;
    bool m_IsDown = false;
    bool m_IsButtonActive = false;
};
