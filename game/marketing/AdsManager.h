#pragma once
// Rewarded advertisements: initialized with the player's consent. The local provider has no advertisement to show
// yet, so every offer that needs one stays unavailable.
#include <functional>

#include "core/UserSettings.h"

enum class EAdResult { Unknown = 0, Finished = 1, Skipped = 2, Failed = 3 };

class AdsManager {
public:
    static void Initialize(EAdsConsent consent);
    static bool IsInitialized() { return s_IsInitialized; }
    static EAdsConsent Consent() { return s_Consent; }
    static bool IsRewardedVideoAvailable() { return false; }
    // Shows a rewarded video and reports how it ended; without one it ends at once as failed.
    static void ShowRewardedVideo(const std::function<void(EAdResult)>& onResult);

private:
    static inline bool s_IsInitialized = false;
    static inline EAdsConsent s_Consent = EAdsConsent::Unknown;
};
