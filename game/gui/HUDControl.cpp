/*
 * Gives HUD controls two ways to hide, by alpha or by switching the object off.
 */
#include "gui/HUDControl.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

void HUDControl::OnInitialize() {
    m_CanvasGroup = GetObject()->GetComponent<engine::CanvasGroup>();
}

void HUDControl::OnShow() {
    // Undoes a hide by alpha, which would otherwise leave the control active but invisible.
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1.0f);
}

void HUDControl::Hide(bool visibilityOnly) {
    if (visibilityOnly && m_CanvasGroup) {
        m_CanvasGroup->SetAlpha(0.0f);
    } else {
        SetActive(false);
    }
    OnHide();
}
