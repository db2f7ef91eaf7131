/*
 * Ties one button to the more-games link of the game settings and leads back to StartView.
 */
#include "gui/views/MoreGamesView.h"

#include "core/GameSettings.h"
#include "core/SettingsManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/views/StartView.h"

REGISTER_COMPONENT(MoreGamesView);

void MoreGamesView::OnInitialize() {
    m_ButtonBack = GetObject()->GetComponentInChildren<engine::Button>("ButtonBack", true);
    m_ButtonLink = GetObject()->GetComponentInChildren<engine::Button>("ButtonLink", true);
    // The button goes through OnBack, so a click and the back action lead to the same view.
    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { OnBack(); });
    GUIUtils::LinkButton(m_ButtonLink, SettingsManager::Instance().GameSettings().Links.MoreGames);
}

void MoreGamesView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonBack);
    // The link button needs this too, since LinkButton set it up in OnInitialize.
    GUIUtils::RemoveAllListeners(m_ButtonLink);
}

bool MoreGamesView::OnBack() {
    GetFrontend()->Show<StartView>();
    return true;
}
