#include "marketing/AdsManager.h"

void AdsManager::Initialize(EAdsConsent consent) {
    s_Consent = consent;
    s_IsInitialized = true;
}

void AdsManager::ShowRewardedVideo(const std::function<void(EAdResult)>& onResult) {
    if (onResult) onResult(EAdResult::Failed);
}
