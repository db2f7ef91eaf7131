#include "marketing/SimulatedAdsProvider.h"

const std::string* AdRequest::Extra(const std::string& key) const {
    for (const auto& [k, value] : Extras) {
        if (k == key) return &value;
    }
    return nullptr;
}

void SimulatedAdsProvider::OnInitialize(std::function<void()> onInitialized,
                                        std::function<void()> /*onInitializationFailed*/, EAdsConsent /*consent*/,
                                        bool /*isTestMode*/) {
    // The local service is ready at once.
    ReportInitialized();
    if (onInitialized) onInitialized();
}

void SimulatedAdsProvider::OnDeinitialize() {
    m_IsLoaded = false;
    m_RewardedAdResult = nullptr;
}

void SimulatedAdsProvider::OnLoadRewardedAd() {
    AdRequest request;
    // Without the player's consent the ads must not be personalised.
    if (Consent() == EAdsConsent::Declined) request.AddExtra("npa", "1");
    m_Requests.push_back(std::move(request));
    if (m_AdSeconds <= 0.0f || m_FailingLoads > 0) {
        if (m_FailingLoads > 0) --m_FailingLoads;
        ReportAdLoadFailed();
        return;
    }
    m_IsLoaded = true;
    ReportAdLoaded();
}

bool SimulatedAdsProvider::OnShowRewardedAd(std::function<void(EAdResult)> onResult) {
    if (!OnIsRewardedAdLoaded() || !m_Screen->PlayAd(m_AdSeconds)) return false;
    m_IsLoaded = false;
    m_RewardedAdResult = std::move(onResult);
    return true;
}

void SimulatedAdsProvider::OnUserEarnedReward() {
    // Taken out first: the result may close views that start the next ad.
    auto onResult = std::move(m_RewardedAdResult);
    m_RewardedAdResult = nullptr;
    if (onResult) onResult(EAdResult::Finished);
}

void SimulatedAdsProvider::OnAdClosed() {
    m_RewardedAdResult = nullptr;
    LoadRewardedAd();
}
