#pragma once
// Rewarded advertisements, the one way in to the ad service: initialized with the player's consent, it keeps an ad
// loaded, says whether one can be shown, and shows it with a callback that hears how it ended. It lives for the
// whole run, across scenes.
#include <functional>
#include <memory>
#include <vector>

#include "core/UserSettings.h"
#include "marketing/AdsProvider.h"

class SimulatedAdsProvider;

class AdsManager {
public:
    static void Initialize(EAdsConsent consent);
    static bool IsInitialized() { return Instance().m_IsInitialized; }
    static EAdsConsent Consent() { return Instance().AdsConsent; }
    // True when an initialized provider has a rewarded ad loaded.
    static bool IsRewardedVideoAvailable();
    // Shows the loaded rewarded ad of the first initialized provider that has one and returns true; onResult hears
    // how it ended. Without a loaded ad nothing is shown, onResult is never called and the answer is false.
    static bool ShowRewardedVideo(const std::function<void(EAdResult)>& onResult);
    // No result goes to the callback given last: the view that waits for it closes for good.
    static void ForgetRewardedVideoResult();
    // Deinitializes the providers and forgets the manager, as the application's end does; the next use makes a new one.
    static void Shutdown();
    // The desktop's own provider, which the advertisement view shows its ads for.
    static SimulatedAdsProvider& LocalProvider();

    EAdsConsent AdsConsent = EAdsConsent::Unknown;

private:
    AdsManager();
    static AdsManager& Instance();
    void OnProviderInitialized();

    static inline std::unique_ptr<AdsManager> m_Instance;
    SimulatedAdsProvider* m_Provider = nullptr;
    std::vector<std::unique_ptr<AdsProvider>> m_AdsProviders;
    bool m_IsInitialized = false;
};
