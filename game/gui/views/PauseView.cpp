/*
 * Runs the pause menu: opening it pauses the gameplay director and shows the controls found below
 * the view, and closing it undoes both. The back button and OnBack both go through Close, so the
 * game resumes by one path, OnClose.
 */
#include "gui/views/PauseView.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/GUIBehaviour.h"
#include "gui/GUIUtils.h"
#include "gui/views/ExitGameView.h"
#include "gui/views/OptionsView.h"

REGISTER_COMPONENT(PauseView);

void PauseView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonBack = o->GetComponentInChildren<engine::Button>("ButtonBack", true);
    m_ButtonOptions = o->GetComponentInChildren<engine::Button>("ButtonOptions", true);
    m_ButtonExit = o->GetComponentInChildren<engine::Button>("ButtonExit", true);
    // Emptied first, so pointers from an earlier initialization cannot remain in the list.
    m_Controls.clear();
    o->GetComponentsInChildren(m_Controls, true);
    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { Close(); });
    if (m_ButtonOptions) m_ButtonOptions->OnClick().AddListener([this] { GetFrontend()->Show<OptionsView>(); });
    if (m_ButtonExit) m_ButtonExit->OnClick().AddListener([this] { GetFrontend()->ShowDialog<ExitGameView>(); });
}

// The click handlers capture this view, so they are taken off before it goes.
void PauseView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonBack);
    GUIUtils::RemoveAllListeners(m_ButtonOptions);
    GUIUtils::RemoveAllListeners(m_ButtonExit);
}

void PauseView::OnOpen() {
    // The frontend may have no director; the controls are shown all the same.
    if (GameplayDirector* director = GetFrontend()->GetGameplayDirector()) director->Pause(true);
    for (GUIBehaviour* control : m_Controls)
        control->Show();
}

void PauseView::OnClose() {
    if (GameplayDirector* director = GetFrontend()->GetGameplayDirector()) director->Pause(false);
    for (GUIBehaviour* control : m_Controls)
        control->Hide();
}

bool PauseView::OnBack() {
    Close();
    return true;
}
