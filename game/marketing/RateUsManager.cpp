/*
 * Combines the last game's outcome with the saved rating state to decide whether to ask.
 */
#include "marketing/RateUsManager.h"

#include "core/GameSettings.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/platform/Device.h"

bool RateUsManager::CheckRateUsState() {
    // Reading the flag does not clear it, so after a postponement the menu's button can ask again
    // until another game's end changes it.
    return s_CheckRateUsState && !GetIsRated();
}

void RateUsManager::RateUs() {
    UserSettings::SetRateUsState(ERateUsState::Completed);
    engine::Device::OpenURL(SettingsManager::Instance().GameSettings().Links.Store);
}

bool RateUsManager::GetIsRated() {
    return UserSettings::GetRateUsState() == ERateUsState::Completed;
}

bool RateUsManager::GetIsRateUsTime() {
    return UserSettings::IsRateUsDue(SettingsManager::Instance().GameSettings().RateUs.DisplayAfter);
}

void RateUsManager::Postpone() {
    UserSettings::SetRateUsAttemptsLimit(SettingsManager::Instance().GameSettings().RateUs.PostponeBy);
}
