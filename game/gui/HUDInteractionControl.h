#pragma once
// The use button: shown while the player's scanner offers an interactive object. A press uses it, as E does on
// the desktop; an object that needs holding is used for as long as the finger stays on the button.
#include "gui/HUDControl.h"

class EventButton;
class InteractiveObject;
class Player;

class HUDInteractionControl : public HUDControl {
public:
    InteractiveObject* Interaction() const { return m_Interaction; }
    EventButton* Button() const { return m_Button; }

    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnHide() override;
    void Show(InteractiveObject* interaction, Player* player);
    // Keeps the button while the player is inside the object it offers.
    void Hide();

private:
    void OnButtonDown(EventButton* button);
    void OnButtonUp(EventButton* button);

    InteractiveObject* m_Interaction = nullptr; // the object the button acts on
    Player* m_Player = nullptr;
    EventButton* m_Button = nullptr; // the first EventButton under the control
};
