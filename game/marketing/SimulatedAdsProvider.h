#pragma once
// The desktop's rewarded ads: there is no ad service on a desktop, so an "advertisement" is a full-screen view that
// counts a few seconds down and then earns its reward. With no seconds set (0 or less) no ad ever loads. The
// requests are built as a real service's would be, with the consent's extras.
#include <string>
#include <utility>
#include <vector>

#include "marketing/AdsProvider.h"

// A load request: string extras by key.
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> Extras;

    void AddExtra(std::string key, std::string value) { Extras.emplace_back(std::move(key), std::move(value)); }
    // The value under this key, or none.
    const std::string* Extra(const std::string& key) const;
};

// Where a simulated ad is shown; the in-game screen's advertisement view.
class IAdScreen {
public:
    virtual ~IAdScreen() = default;
    // False when it cannot show one now.
    virtual bool PlayAd(float seconds) = 0;
};

class SimulatedAdsProvider : public AdsProvider {
public:
    // The request of every load, for whoever checks what the service was asked.
    const std::vector<AdRequest>& Requests() const { return m_Requests; }
    float AdSeconds() const { return m_AdSeconds; }
    void SetAdSeconds(float seconds) { m_AdSeconds = seconds; }
    // The next `count` loads fail, as a service's do without a connection.
    void FailNextLoads(int count) { m_FailingLoads = count; }
    void SetScreen(IAdScreen* screen) { m_Screen = screen; }
    IAdScreen* Screen() const { return m_Screen; }

    // The service's events while an ad is shown.
    void OnUserEarnedReward();
    void OnAdClosed();

protected:
    std::string GetGameID() const override { return {}; }
    std::string GetRewardedAdID() const override { return "local-rewarded"; }
    bool OnIsRewardedAdLoaded() override { return m_IsLoaded && m_Screen != nullptr; }
    void OnLoadRewardedAd() override;
    void OnInitialize(std::function<void()> onInitialized, std::function<void()> onInitializationFailed,
                      EAdsConsent consent, bool isTestMode) override;
    bool OnShowRewardedAd(std::function<void(EAdResult)> onResult) override;
    void OnDeinitialize() override;
    void OnForgetResult() override { m_RewardedAdResult = nullptr; }

private:
    float m_AdSeconds =
        UserSettings::DEFAULT_SIMULATED_AD_SECONDS; // s an ad runs before its reward; 0 or less: no ads at all
    int m_FailingLoads = 0;
    bool m_IsLoaded = false;
    std::vector<AdRequest> m_Requests;
    IAdScreen* m_Screen = nullptr;
    std::function<void(EAdResult)> m_RewardedAdResult;
};
