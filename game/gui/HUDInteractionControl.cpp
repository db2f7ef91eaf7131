#include "gui/HUDInteractionControl.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gui/EventButton.h"
#include "player/IEnterableObject.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"

REGISTER_COMPONENT(HUDInteractionControl);

void HUDInteractionControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Button = GetObject()->GetComponentInChildren<EventButton>(true);
    if (m_Button) {
        m_Button->Down().AddListener([this](EventButton* b) { OnButtonDown(b); });
        m_Button->Up().AddListener([this](EventButton* b) { OnButtonUp(b); });
    }
}

void HUDInteractionControl::OnDeinitialize() {
    if (m_Button) {
        m_Button->Down().RemoveAllListeners();
        m_Button->Up().RemoveAllListeners();
    }
}

void HUDInteractionControl::Show(InteractiveObject* interaction, Player* player) {
    if (m_Interaction) m_Interaction->StopInteraction();
    m_Interaction = interaction;
    m_Player = player;
    if (m_Button) m_Button->Show();
    SetActive(true);
    OnShow();
}

void HUDInteractionControl::Hide() {
    auto* enterable = dynamic_cast<IEnterableObject*>(m_Interaction);
    if (enterable && enterable->IsPlayerInside()) return;
    if (m_Button) m_Button->Hide();
    OnHide();
}

void HUDInteractionControl::OnHide() {
    if (m_Interaction) m_Interaction->StopInteraction();
    m_Interaction = nullptr;
    m_Player = nullptr;
}

void HUDInteractionControl::OnButtonDown(EventButton* /*button*/) {
    if (!m_Interaction || !m_Player) return;
    m_Interaction->StopInteraction();
    if (m_Interaction->IsProgressiveActivation()) {
        m_Interaction->StartInteraction(m_Player);
    } else if (m_Interaction->Interact(m_Player) && m_Interaction->IsFinished()) {
        Hide();
    }
}

void HUDInteractionControl::OnButtonUp(EventButton* /*button*/) {
    if (m_Interaction && m_Interaction->IsProgressiveActivation()) m_Interaction->StopInteraction();
}
