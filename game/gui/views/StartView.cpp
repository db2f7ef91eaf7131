/*
 * Wires the start menu's buttons to their views and runs the rating prompt as a coroutine. The
 * first opening starts that coroutine, and the rate-us button can start it again. It waits for the
 * dialog's answer, which then decides whether the button is visible. Deinitializing stops the wait
 * before the listeners are removed.
 */
#include "gui/views/StartView.h"

#include "core/GameSettings.h"
#include "core/SettingsManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/views/CreditsView.h"
#include "gui/views/DifficultySelectionView.h"
#include "gui/views/MainMenuOptionsView.h"
#include "gui/views/MoreGamesView.h"
#include "gui/views/RateUsView.h"
#include "marketing/RateUsManager.h"

REGISTER_COMPONENT(StartView);

void StartView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    auto find = [o](const char* name) { return o->GetComponentInChildren<engine::Button>(name, true); };
    m_ButtonStart = find("ButtonStart");
    m_ButtonRateUs = find("ButtonRateUs");
    m_ButtonMoreGames = find("ButtonMoreGames");
    m_ButtonOptions = find("ButtonOptions");
    m_ButtonInstagram = find("ButtonInstagram");
    m_ButtonYouTube = find("ButtonYouTube");
    m_ButtonCredits = find("ButtonCredits");
    if (m_ButtonStart) {
        m_ButtonStart->OnClick().AddListener([this] { GetFrontend()->Show<DifficultySelectionView>(); });
    }
    const LinksSettings& links = SettingsManager::Instance().GameSettings().Links;
    GUIUtils::LinkButton(m_ButtonInstagram, links.Instagram);
    GUIUtils::LinkButton(m_ButtonYouTube, links.YouTube);
    // The more-games view links to one store page: without it there is nothing to show.
    if (m_ButtonMoreGames && links.MoreGames.empty()) m_ButtonMoreGames->GetObject()->SetActive(false);
    if (m_ButtonMoreGames) m_ButtonMoreGames->OnClick().AddListener([this] { GetFrontend()->Show<MoreGamesView>(); });
    if (m_ButtonOptions) {
        m_ButtonOptions->OnClick().AddListener([this] { GetFrontend()->ShowDialog<MainMenuOptionsView>(); });
    }
    if (m_ButtonCredits) m_ButtonCredits->OnClick().AddListener([this] { GetFrontend()->ShowDialog<CreditsView>(); });
    if (m_ButtonRateUs) {
        // A click goes through the same check and dialog as the automatic prompt.
        m_ButtonRateUs->OnClick().AddListener([this] { StartRateUsTask(); });
        m_ButtonRateUs->GetObject()->SetActive(false);
    }
}

void StartView::OnOpen() {
    // Hidden at each opening; only the end of RateUs can show it.
    if (m_ButtonRateUs) m_ButtonRateUs->GetObject()->SetActive(false);
    if (m_WasRateUsDisplayed) return;
    // Set before the check in RateUs, so an opening with no rating due also uses up the automatic
    // prompt.
    m_WasRateUsDisplayed = true;
    StartRateUsTask();
}

void StartView::StartRateUsTask() {
    // A wait still running is ended first, so two coroutines never compete over the button.
    m_RateUsTask.Stop();
    m_RateUsTask = StartTask(RateUs());
}

// Ends early, leaving the button as it is, when no rating is due or the dialog cannot be shown.
engine::Task StartView::RateUs() {
    if (!RateUsManager::CheckRateUsState()) co_return;
    RateUsView* dialog = GetFrontend()->ShowDialog<RateUsView>();
    if (!dialog) co_return;
    // Relies on RateUsView returning to Unknown when it opens and leaving it on either button or
    // on back.
    co_await engine::WaitUntil([dialog] { return dialog->Result() != RateUsView::ERateUsResult::Unknown; });
    if (m_ButtonRateUs) {
        m_ButtonRateUs->GetObject()->SetActive(dialog->Result() == RateUsView::ERateUsResult::Postpone);
    }
}

void StartView::OnDeinitialize() {
    // The coroutine uses this view and its button after the wait, so it must not resume once the
    // view is torn down.
    m_RateUsTask.Stop();
    for (engine::Button* b : {m_ButtonStart, m_ButtonRateUs, m_ButtonMoreGames, m_ButtonOptions, m_ButtonInstagram,
                              m_ButtonYouTube, m_ButtonCredits}) {
        GUIUtils::RemoveAllListeners(b);
    }
}
