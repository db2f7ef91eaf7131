/*
 * Offers the exit or a rewarded ad, and keeps the outcome readable through IsFinished and
 * AdResult. Opening resets both; the exit button leaves the result at Failed, while the ad's
 * callback stores its own result. OnUpdate keeps the revive button and the notice about a missing
 * ad in step with the ad's availability.
 */
#include "gui/views/GameOverView.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(GameOverView);

namespace {
constexpr float AVAILABILITY_CHECK_INTERVAL = 1.0f; // s of real time
}

void GameOverView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonExit = o->GetComponentInChildren<engine::Button>("ButtonExit", true);
    m_ButtonRevive = o->GetComponentInChildren<engine::Button>("ButtonRevive", true);
    m_TextAdNotAvailable = o->FindDescendant("TextAdNotAvailable", true);
    if (m_ButtonExit) m_ButtonExit->OnClick().AddListener([this] { Close(); });
    if (m_ButtonRevive) {
        m_ButtonRevive->OnClick().AddListener([this] {
            bool shown = AdsManager::ShowRewardedVideo([this](EAdResult result) {
                // The result is stored before the flag and the close, so code that sees the view
                // finished reads the ad's result and not the Failed set by OnOpen.
                m_AdResult = result;
                m_IsFinished = true;
                Close();
            });
            // The ad went away since the last check: say so instead of waiting for a result that never comes.
            if (!shown) UpdateReviveAvailability();
        });
    }
}

void GameOverView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonExit);
    GUIUtils::RemoveAllListeners(m_ButtonRevive);
}

void GameOverView::OnOpen() {
    m_IsFinished = false;
    m_AdResult = EAdResult::Failed;
    m_Timer = 0.0f;
    UpdateReviveAvailability();
}

void GameOverView::OnClose() {
    // This also covers a close that came from neither button.
    m_IsFinished = true;
}

void GameOverView::OnUpdate() {
    // Real time: the check goes on while the game is paused.
    m_Timer -= engine::Time::UnscaledDeltaTime();
    if (m_Timer <= 0.0f) {
        // The timer is set anew and not increased by the interval, so a frame of 3 s leads to one
        // check, not three.
        m_Timer = AVAILABILITY_CHECK_INTERVAL;
        UpdateReviveAvailability();
    }
}

void GameOverView::UpdateReviveAvailability() {
    bool available = AdsManager::IsRewardedVideoAvailable();
    if (m_TextAdNotAvailable) m_TextAdNotAvailable->SetActive(!available);
    if (m_ButtonRevive) m_ButtonRevive->SetInteractable(available);
}
