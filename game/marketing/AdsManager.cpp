#include "marketing/AdsManager.h"

void AdsManager::Initialize(EAdsConsent consent) {
    s_Consent = consent;
    s_IsInitialized = true;
}

bool AdsManager::ShowRewardedVideo(const std::function<void(EAdResult)>&) {
    // The local provider never has an ad loaded: nothing is shown and no result will follow.
    return false;
}
