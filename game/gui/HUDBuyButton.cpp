/*
 * Fills in the icon, the price text and the enabled state of a pay button whose click handling is
 * inherited. The parts are looked up in OnInitialize, so values set before it has run are dropped.
 * A missing part is skipped.
 */
#include "gui/HUDBuyButton.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(HUDBuyButton);

void HUDBuyButton::OnInitialize() {
    HUDButtonControl::OnInitialize();
    engine::SceneObject* o = GetObject();
    m_Icon = o->GetComponentInChildren<engine::Image>("Image", true);
    m_Text = o->GetComponentInChildren<engine::Text>(true);
    m_ImageDisabled = o->FindDescendant("ImageDisabled", true);
}

void HUDBuyButton::SetIcon(const engine::Sprite* icon) {
    if (m_Icon) m_Icon->SetSprite(icon);
}

void HUDBuyButton::SetText(std::string_view text) {
    if (m_Text) m_Text->SetText(text);
}

bool HUDBuyButton::Interactable() const {
    return m_Button && m_Button->Interactable();
}

void HUDBuyButton::SetInteractable(bool interactable) {
    if (m_Button) m_Button->SetInteractable(interactable);
    // Kept opposite to the button's state, so both change together here.
    if (m_ImageDisabled) m_ImageDisabled->SetActive(!interactable);
}
