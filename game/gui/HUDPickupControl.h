#pragma once
// The take button: shown while the player's scanner offers a pickup; a press takes it, as F does on the desktop.
#include "gui/HUDControl.h"

class EventButton;
class Pickup;

class HUDPickupControl : public HUDControl {
public:
    Pickup* CurrentPickup() const { return m_Pickup; }
    EventButton* Button() const { return m_Button; }

    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnHide() override;
    void Show(Pickup* pickup);
    void Hide();

private:
    void OnButtonDown(EventButton* button);

    Pickup* m_Pickup = nullptr;
    EventButton* m_Button = nullptr; // the first EventButton under the control
};
