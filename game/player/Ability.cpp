/*
 * Runs the shared life of a timed power: Activate starts the run and the cooldown together, Update
 * advances both, and Deactiavate ends the run by time or on request.
 */
#include "player/Ability.h"

#include <algorithm>

#include "core/AbilitySettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"

bool Ability::CanActivate() const {
    return m_IsAvailable && m_Cooldown == 0.0f;
}

bool Ability::Activate() {
    if (!CanActivate()) return false;
    OnActivate();
    Messages::Send(MessageID::Ability::Activated, this);
    m_Duration = 0.0f;
    m_IsRunning = true;
    m_Cooldown = m_Settings->Cooldown;
    return true;
}

void Ability::Deactiavate() {
    if (!m_IsRunning) return;
    OnDeactivate();
    m_IsRunning = false;
    m_Duration = 0.0f;
    Messages::Send(MessageID::Ability::Deactivated, this);
}

void Ability::Update(float deltaTime) {
    OnUpdate(deltaTime);
    if (m_IsRunning) {
        m_Duration += deltaTime;
        if (m_Duration >= m_Settings->Duration) Deactiavate();
    }
    // CanActivate tests for exactly zero, so the countdown is clamped: 0.01 s left and a 0.016 s
    // frame give 0, not -0.006.
    if (m_Cooldown != 0.0f) m_Cooldown = std::max(0.0f, m_Cooldown - deltaTime);
}
