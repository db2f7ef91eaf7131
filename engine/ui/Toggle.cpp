/*
 * Keeps an on/off state, shows it by fading a checkmark graphic, and reports changes to its group
 * and then to its listeners. Clicks and submits both go through Flip, while Set decides whether a
 * change is allowed. Membership of the group's list follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

REGISTER_COMPONENT(Toggle);

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_Group == group) return;
    if (m_Group) m_Group->UnregisterToggle(*this);
    m_Group = group;
    if (m_Group && IsActive()) {
        m_Group->RegisterToggle(*this);
        // A toggle that joins while on announces itself at once, as Set would not run for an
        // unchanged state.
        if (m_IsOn) m_Group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    bool grouped = m_Group && m_Group->IsActiveAndEnabled() && IsActive();
    if (grouped && !on && !m_Group->AllowSwitchOff()) {
        // In a group that must keep one on, the last one on stays on.
        bool othersOn = false;
        for (Toggle* t : m_Group->Toggles())
            othersOn = othersOn || (t != this && t->m_IsOn);
        if (!othersOn) return;
    }
    // Stored before the group is told, so a toggle switched off during that call finds this one on
    // and is not held on as the last.
    m_IsOn = on;
    if (grouped && on) m_Group->NotifyToggleOn(*this, notify);
    ShowCheckmark(!m_FadeCheckmark);
    if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::ShowCheckmark(bool instant) {
    if (m_Graphic) m_Graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::Flip() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    Flip();
}
void Toggle::OnSubmit(BaseEventData& /*event*/) {
    Flip();
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    Field(v, "IsOn", m_IsOn);
    Field(v, "Group", m_Group);
    Field(v, "Graphic", m_Graphic);
    Field(v, "FadeCheckmark", m_FadeCheckmark);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (m_Group) m_Group->RegisterToggle(*this);
    // The state may come from Fields without passing through Set, so the checkmark is matched to
    // it here, without a fade.
    ShowCheckmark(true);
}

void Toggle::OnStart() {
    if (m_Group && m_IsOn) m_Group->NotifyToggleOn(*this, false);
}

void Toggle::OnDisable() {
    if (m_Group) m_Group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

} // namespace engine
