#include "gui/HUDPickupControl.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/EventButton.h"
#include "gui/Frontend.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDPickupControl);

void HUDPickupControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Button = GetObject()->GetComponentInChildren<EventButton>(true);
    if (m_Button) {
        m_Button->Down().AddListener([this](EventButton* b) { OnButtonDown(b); });
        m_Button->Hide();
    }
}

void HUDPickupControl::OnDeinitialize() {
    if (m_Button) m_Button->Down().RemoveAllListeners();
}

void HUDPickupControl::Show(Pickup* pickup) {
    m_Pickup = pickup;
    if (m_Button) m_Button->Show();
}

void HUDPickupControl::Hide() {
    if (m_Button) m_Button->Hide();
    OnHide();
}

void HUDPickupControl::OnHide() {
    m_Pickup = nullptr;
}

void HUDPickupControl::OnButtonDown(EventButton* /*button*/) {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = director ? director->GetPlayer() : nullptr;
    if (m_Pickup && player) player->TakeItem(m_Pickup);
}
