/*
 * Guards the service-specific hooks with the initialized state and spaces out load attempts after
 * failures.
 */
#include "marketing/AdsProvider.h"

#include <algorithm>

#include "engine/core/Time.h"

void AdsProvider::Initialize(std::function<void()> onInitialized, std::function<void()> onInitializationFailed,
                             EAdsConsent consent, bool isTestMode) {
    if (m_IsInitialized) return;
    // Stored before the hook runs, because a service that is ready at once may load, and read
    // Consent(), inside it.
    m_Consent = consent;
    OnInitialize(std::move(onInitialized), std::move(onInitializationFailed), consent, isTestMode);
}

void AdsProvider::Deinitialize() {
    if (!m_IsInitialized) return;
    OnDeinitialize();
    m_IsInitialized = false;
}

bool AdsProvider::IsRewardedAdLoaded() {
    if (!m_IsInitialized) return false;
    if (!OnIsRewardedAdLoaded()) LoadRewardedAd();
    // Asked again because a load may complete within the call above.
    return OnIsRewardedAdLoaded();
}

void AdsProvider::LoadRewardedAd() {
    if (!m_IsInitialized || OnIsRewardedAdLoaded()) return;
    if (engine::Time::RealTime() < m_NextLoadTime) return;
    OnLoadRewardedAd();
}

bool AdsProvider::ShowRewardedAd(std::function<void(EAdResult)> onResult) {
    if (!m_IsInitialized) return false;
    return OnShowRewardedAd(std::move(onResult));
}

void AdsProvider::ReportAdLoaded() {
    m_RetryDelay = FIRST_RETRY_DELAY;
    m_NextLoadTime = 0.0;
}

// Successive failures wait 2, 4, 8, 16, 32 and then 60 s, as 64 is capped; a successful load
// returns the delay to 2.
void AdsProvider::ReportAdLoadFailed() {
    m_NextLoadTime = engine::Time::RealTime() + m_RetryDelay;
    m_RetryDelay = std::min(m_RetryDelay * 2.0f, MAX_RETRY_DELAY);
}
