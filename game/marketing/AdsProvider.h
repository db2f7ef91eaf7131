#pragma once
// One rewarded-ad service behind the ads manager. The base keeps the life cycle: nothing is loaded or shown before
// the service reported its initialization. A failed load is tried again after a wait that doubles with each failure,
// so one bad moment at start does not leave the whole run without ads.
#include <functional>
#include <string>

#include "core/UserSettings.h"

// How a rewarded ad ended; only Finished (watched to its reward) earns anything.
enum class EAdResult { Unknown = 0, Failed = 1, Skipped = 2, Finished = 3 };
enum class EAdType { Unknown = 0, Interstitial = 1, Rewarded = 2 };

class AdsProvider {
public:
    static constexpr float FIRST_RETRY_DELAY = 2.0f; // s of real time after the first failed load
    static constexpr float MAX_RETRY_DELAY = 60.0f;  // s; the doubling stops here

    virtual ~AdsProvider() = default;

    // Does nothing once initialized.
    void Initialize(std::function<void()> onInitialized, std::function<void()> onInitializationFailed,
                    EAdsConsent consent, bool isTestMode);
    void Deinitialize();
    // Also starts a load that is due (none loaded, no wait for a retry left).
    bool IsRewardedAdLoaded();
    void LoadRewardedAd();
    // False when nothing could be shown.
    bool ShowRewardedAd(std::function<void(EAdResult)> onResult);
    // Drops the callback of the ad being shown: whoever waited for it is gone.
    void ForgetResult() { OnForgetResult(); }

    bool IsInitialized() const { return m_IsInitialized; }
    EAdsConsent Consent() const { return m_Consent; }
    float RetryDelay() const { return m_RetryDelay; } // s the next failure waits

protected:
    virtual std::string GetGameID() const = 0;
    virtual std::string GetRewardedAdID() const = 0;
    virtual bool OnIsRewardedAdLoaded() = 0;
    virtual void OnLoadRewardedAd() = 0;
    virtual void OnInitialize(std::function<void()> onInitialized, std::function<void()> onInitializationFailed,
                              EAdsConsent consent, bool isTestMode) = 0;
    virtual bool OnShowRewardedAd(std::function<void(EAdResult)> onResult) = 0;
    virtual void OnDeinitialize() = 0;
    virtual void OnForgetResult() = 0;

    // The service's answers.
    void ReportInitialized() { m_IsInitialized = true; }
    void ReportAdLoaded();
    void ReportAdLoadFailed();

private:
    bool m_IsInitialized = false;
    EAdsConsent m_Consent = EAdsConsent::Unknown;
    float m_RetryDelay = FIRST_RETRY_DELAY; // s
    double m_NextLoadTime = 0.0;            // real time (s) before which no load is tried again
};
