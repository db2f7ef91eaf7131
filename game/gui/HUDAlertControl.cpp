/*
 * Mirrors the director's pursuit state onto the frame object by polling it on each update, so no
 * message has to arrive for the frame to change. Without a frontend or a director the frame stays
 * off.
 */
#include "gui/HUDAlertControl.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"

REGISTER_COMPONENT(HUDAlertControl);

void HUDAlertControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_ImageAlert = GetObject()->GetComponentInChildren<engine::Image>("ImageAlert", true);
    m_Frame = GetObject()->FindDescendant("Frame", true);
    if (m_Frame) m_Frame->SetActive(false);
}

void HUDAlertControl::OnUpdate() {
    if (!IsInitialized() || !m_Frame) return;
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    m_Frame->SetActive(director && director->IsPursuit());
}

bool HUDAlertControl::IsFrameShown() const {
    // Also false when a parent of the frame is switched off.
    return m_Frame && m_Frame->ActiveInHierarchy();
}
