/*
 * Shows one of two child images according to a flag, starting from the scene's default.
 */
#include "gui/SimpleToggleItem.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(SimpleToggleItem);

void SimpleToggleItem::Fields(engine::FieldVisitor& v) {
    Field(v, "IsOnDefault", m_IsOnDefault);
}

void SimpleToggleItem::OnAwake() {
    m_ImageOn = GetObject()->GetComponentInChildren<engine::Image>("ImageOn", true);
    m_ImageOff = GetObject()->GetComponentInChildren<engine::Image>("ImageOff", true);
    // Comes after both lookups, because SetIsOn skips an image that is still null; a state set
    // before OnAwake is replaced by the default here.
    SetIsOn(m_IsOnDefault);
}

void SimpleToggleItem::SetIsOn(bool isOn) {
    m_IsOn = isOn;
    if (m_ImageOn) m_ImageOn->GetObject()->SetActive(isOn);
    if (m_ImageOff) m_ImageOff->GetObject()->SetActive(!isOn);
}
