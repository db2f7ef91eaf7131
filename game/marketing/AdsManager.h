#pragma once
// Rewarded advertisements: initialized with the player's consent. The local provider has no advertisement to show
// yet, so every offer that needs one stays unavailable.
#include <functional>

#include "core/UserSettings.h"

// How a rewarded ad ended; only Finished (watched to its reward) earns anything.
enum class EAdResult { Unknown = 0, Failed = 1, Skipped = 2, Finished = 3 };

class AdsManager {
public:
    static void Initialize(EAdsConsent consent);
    static bool IsInitialized() { return s_IsInitialized; }
    static EAdsConsent Consent() { return s_Consent; }
    static bool IsRewardedVideoAvailable() { return false; }
    // Shows the loaded rewarded ad and returns true; onResult hears how it ended. Without a loaded ad nothing is
    // shown, onResult is never called and the answer is false.
    static bool ShowRewardedVideo(const std::function<void(EAdResult)>& onResult);

private:
    static inline bool s_IsInitialized = false;
    static inline EAdsConsent s_Consent = EAdsConsent::Unknown;
};
