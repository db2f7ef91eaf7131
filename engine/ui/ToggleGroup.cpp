/*
 * Keeps plain pointers to the registered toggles, in order of registration, and turns the others
 * off when one goes on. That order also decides which toggle EnsureValidState falls back to.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Toggle.h"

namespace engine {

REGISTER_COMPONENT(ToggleGroup);

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : m_Toggles) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    for (Toggle* t : m_Toggles) {
        if (t->IsOn()) out.push_back(t);
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Counts by index because a listener called below may register a toggle, which could move the
    // vector's storage under an iterator.
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        Toggle* t = m_Toggles[i];
        if (t == &toggle || !t->m_IsOn) continue;
        // Cleared before the listeners run, so one that calls FirstActiveToggle no longer finds
        // this toggle.
        t->m_IsOn = false;
        t->ShowCheckmark(!t->m_FadeCheckmark);
        if (notify) t->m_OnValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = m_AllowSwitchOff;
    // Lifted for the loop only; the group's own setting is put back below.
    m_AllowSwitchOff = true;
    for (size_t i = 0; i < m_Toggles.size(); ++i)
        m_Toggles[i]->Set(false, notify);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) m_Toggles.front()->SetIsOn(true);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(m_Toggles, &toggle);
}

void ToggleGroup::Fields(FieldVisitor& v) {
    Field(v, "AllowSwitchOff", m_AllowSwitchOff);
}

void ToggleGroup::OnStart() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    // A toggle that outlives the group must not keep a pointer to it.
    for (Toggle* t : m_Toggles)
        t->m_Group = nullptr;
    m_Toggles.clear();
}

} // namespace engine
