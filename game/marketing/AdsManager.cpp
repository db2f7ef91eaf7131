/*
 * Holds the ad providers behind static calls that create the single manager on first use.
 * Initialize starts the providers, each one's ready callback triggers loading, and availability
 * and showing then go to the first provider with an ad.
 */
#include "marketing/AdsManager.h"

#include "core/UserSettings.h"
#include "marketing/SimulatedAdsProvider.h"

AdsManager::AdsManager() {
    auto provider = std::make_unique<SimulatedAdsProvider>();
    // The plain pointer stays valid after the move, because the list then owns the same object.
    m_Provider = provider.get();
    m_AdsProviders.push_back(std::move(provider));
}

AdsManager& AdsManager::Instance() {
    if (!m_Instance) m_Instance.reset(new AdsManager());
    return *m_Instance;
}

SimulatedAdsProvider& AdsManager::LocalProvider() {
    return *Instance().m_Provider;
}

void AdsManager::Initialize(EAdsConsent consent) {
    AdsManager& manager = Instance();
    manager.AdsConsent = consent;
    // A consent changed later reaches the requests only at the next start.
    if (manager.m_IsInitialized) return;
    // Must precede Initialize: the simulated provider is ready at once, and its first load already
    // depends on the ad length.
    manager.m_Provider->SetAdSeconds(UserSettings::GetSimulatedAdSeconds());
    for (auto& provider : manager.m_AdsProviders) {
        if (provider->IsInitialized()) continue;
        provider->Initialize([&manager] { manager.OnProviderInitialized(); }, [] {}, consent, false);
    }
    manager.m_IsInitialized = true;
}

void AdsManager::Shutdown() {
    // Tests the pointer directly, as Instance() would create a manager only to destroy it.
    if (!m_Instance) return;
    for (auto& provider : m_Instance->m_AdsProviders)
        provider->Deinitialize();
    m_Instance.reset();
}

void AdsManager::OnProviderInitialized() {
    // Asking all of them is harmless: LoadRewardedAd returns for providers not yet initialized or
    // already loaded.
    for (auto& provider : m_AdsProviders)
        provider->LoadRewardedAd();
}

bool AdsManager::IsRewardedVideoAvailable() {
    for (auto& provider : Instance().m_AdsProviders) {
        // This query can itself start a load that is due.
        if (provider->IsRewardedAdLoaded()) return true;
    }
    return false;
}

void AdsManager::ForgetRewardedVideoResult() {
    for (auto& provider : Instance().m_AdsProviders)
        provider->ForgetResult();
}

bool AdsManager::ShowRewardedVideo(const std::function<void(EAdResult)>& onResult) {
    for (auto& provider : Instance().m_AdsProviders) {
        if (provider->IsRewardedAdLoaded()) return provider->ShowRewardedAd(onResult);
    }
    return false;
}
