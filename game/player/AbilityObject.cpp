/*
 * Switches an ability's scene object on and off and counts down its own copy of the duration, so
 * it can end by time or by the ability's call.
 */
#include "player/AbilityObject.h"

#include "core/AbilitySettings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "player/Ability.h"

void AbilityObject::Initialize(Agent* owner, Ability* ability) {
    m_Owner = owner;
    m_Ability = ability;
    OnInitialize();
    GetObject()->SetActive(false);
}

bool AbilityObject::IsActive() const {
    return GetObject()->ActiveSelf();
}

void AbilityObject::Activate() {
    m_Duration = m_Ability && m_Ability->Settings() ? m_Ability->Settings()->Duration : 0.0f;
    GetObject()->SetActive(true);
    OnActivate();
}

void AbilityObject::Deactivate() {
    if (!IsActive()) return;
    // The hook runs before the switch-off, so derived classes still find the object active.
    OnDeactivate();
    GetObject()->SetActive(false);
}

void AbilityObject::OnUpdate() {
    // One standing in a scene without an ability is only its look.
    if (!m_Ability) return;
    m_Duration -= engine::Time::DeltaTime();
    if (m_Duration < 0.0f) Deactivate();
}
