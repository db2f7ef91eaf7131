/*
 * Counts an advertisement down for the local ads provider. PlayAd sets the time and pushes the
 * view, OnUpdate takes real time off it and reports the reward at zero, and OnClose tells the
 * provider that the ad is over, with or without a reward.
 */
#include "gui/views/AdvertisementView.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "marketing/AdsManager.h"

REGISTER_COMPONENT(AdvertisementView);

void AdvertisementView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonClose = o->GetComponentInChildren<engine::Button>("ButtonClose", true);
    m_TextCountdown = o->GetComponentInChildren<engine::Text>("TextCountdown", true);
    if (m_ButtonClose) m_ButtonClose->OnClick().AddListener([this] { Close(); });
    AdsManager::LocalProvider().SetScreen(this);
}

void AdvertisementView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonClose);
    SimulatedAdsProvider& provider = AdsManager::LocalProvider();
    // Clears the registration only while it still points here, so a screen registered later by
    // another view survives.
    if (provider.Screen() == this) provider.SetScreen(nullptr);
}

bool AdvertisementView::PlayAd(float seconds) {
    if (!GetFrontend() || IsOpened()) return false;
    // Set before the push, so the view opens with the new time and not the rest of the last one.
    m_TimeLeft = seconds;
    ShowTimeLeft();
    GetFrontend()->Push<AdvertisementView>();
    return IsOpened();
}

void AdvertisementView::OnClose() {
    AdsManager::LocalProvider().OnAdClosed();
}

void AdvertisementView::OnUpdate() {
    m_TimeLeft -= engine::Time::UnscaledDeltaTime();
    ShowTimeLeft();
    if (m_TimeLeft > 0.0f) return;
    AdsManager::LocalProvider().OnUserEarnedReward();
    // The reward may have closed every view already.
    if (IsOpened()) Close();
}

bool AdvertisementView::OnBack() {
    Close();
    return true;
}

void AdvertisementView::ShowTimeLeft() {
    // Rounded up, so 4.2 s shows as 5 and 0 appears only when the time is up; max keeps a late
    // frame from showing a negative number.
    if (m_TextCountdown) m_TextCountdown->SetText(std::to_string(int(std::ceil(std::max(m_TimeLeft, 0.0f)))));
}
