/*
 * Switches two images, the basic one and the interaction one, independently: showing one does not
 * hide the other, so a caller that swaps them makes both calls. It starts with only the basic
 * image on.
 */
#include "gui/HUDCrosshairControl.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(HUDCrosshairControl);

void HUDCrosshairControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Basic = GetObject()->GetComponentInChildren<engine::Image>("ImageBasic", true);
    m_Interaction = GetObject()->GetComponentInChildren<engine::Image>("ImageInteraction", true);
    if (m_Basic) m_Basic->GetObject()->SetActive(true);
    if (m_Interaction) m_Interaction->GetObject()->SetActive(false);
}

void HUDCrosshairControl::Activate() {
    // Runs for hide requests too, so even ShowBasic(false) brings a switched-off control back up.
    if (!IsActiveAndEnabled()) GUIBehaviour::Show();
}

void HUDCrosshairControl::ShowBasic(bool show) {
    Activate();
    if (m_Basic) m_Basic->GetObject()->SetActive(show);
}

void HUDCrosshairControl::ShowInteraction(bool show) {
    Activate();
    if (m_Interaction) m_Interaction->GetObject()->SetActive(show);
}

bool HUDCrosshairControl::IsBasicShown() const {
    // False while the control itself is off, whatever the image's own switch says.
    return m_Basic && m_Basic->GetObject()->ActiveInHierarchy();
}

bool HUDCrosshairControl::IsInteractionShown() const {
    return m_Interaction && m_Interaction->GetObject()->ActiveInHierarchy();
}
