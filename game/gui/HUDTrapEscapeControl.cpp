/*
 * Runs a hold-to-disarm countdown for one trap. TrapTriggered opens the control with an empty bar,
 * and the pointer events only record the press and start the countdown. OnUpdate moves the
 * remaining time, fills the bar from it and, at zero, despawns the trap and closes.
 */
#include "gui/HUDTrapEscapeControl.h"

#include <algorithm>

#include "ai/Trap.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(HUDTrapEscapeControl);

void HUDTrapEscapeControl::OnInitialize() {
    m_Progress = GetObject()->GetComponentInChildren<engine::Image>("Progress", true);
}

void HUDTrapEscapeControl::TrapTriggered(Trap* trap) {
    GetObject()->SetActive(true);
    OnShow();
    m_Trap = trap;
}

void HUDTrapEscapeControl::OnShow() {
    if (m_Progress) m_Progress->SetFillAmount(0.0f);
}

void HUDTrapEscapeControl::OnHide() {
    // Forgets a partly done attempt, so the next trap does not begin with its remaining time.
    m_RemainingDisarmTime = NOT_STARTED;
}

void HUDTrapEscapeControl::Close() {
    GetObject()->SetActive(false);
    OnHide();
}

float HUDTrapEscapeControl::Progress() const {
    if (!m_Trap || m_RemainingDisarmTime < 0.0f || m_Trap->DisarmDuration() <= 0.0f) return 0.0f;
    return 1.0f - m_RemainingDisarmTime / m_Trap->DisarmDuration();
}

void HUDTrapEscapeControl::OnPointerDown(engine::PointerEventData& /*event*/) {
    m_IsPressed = true;
    // Only a press with no time left to count loads the full duration; pressing again midway
    // continues from where the time stands.
    if (m_RemainingDisarmTime <= 0.0f && m_Trap) m_RemainingDisarmTime = m_Trap->DisarmDuration();
}

void HUDTrapEscapeControl::OnPointerUp(engine::PointerEventData& /*event*/) {
    m_IsPressed = false;
}

void HUDTrapEscapeControl::OnUpdate() {
    if (!m_Trap || !m_Trap->IsActive()) {
        Close();
        return;
    }
    if (m_RemainingDisarmTime < 0.0f) return;
    float dt = engine::Time::DeltaTime();
    float duration = m_Trap->DisarmDuration();
    // Letting go gives time back. With a duration of 4 s, holding for 3 s leaves 1 s and a bar of
    // 0.75; a release of 1 s then brings it back to 2 s and 0.5. The clamp also yields an exact 0,
    // which the comparison below relies on.
    m_RemainingDisarmTime = std::clamp(m_RemainingDisarmTime + (m_IsPressed ? -dt : dt), 0.0f, duration);
    if (m_Progress) m_Progress->SetFillAmount(Progress());
    if (m_RemainingDisarmTime == 0.0f) {
        m_Trap->Despawn();
        Close();
    }
}
