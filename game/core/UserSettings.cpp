/*
 * Reads and writes the game's lasting values through the one preference store, with no copy held
 * here, so a read sees whatever was last set. Integers, enums and flags pass through the GetInt
 * and SetInt helpers, floats go to the store directly. The rate-us prompt combines three values:
 * the attempts counter, the counter value at which the prompt is next due, and a state that ends
 * it once Completed.
 */
#include "core/UserSettings.h"

#include "engine/prefs/Prefs.h"

namespace {
engine::Prefs& Store() {
    return engine::Prefs::Instance();
}
int GetInt(const char* key, int fallback = 0) {
    return Store().GetInt(key, fallback);
}
void SetInt(const char* key, int value, bool save) {
    Store().SetInt(key, value);
    if (save) Store().Save();
}
} // namespace

// The stored number is cast without a range check; with nothing stored it is 0, NotSet.
ERateUsState UserSettings::GetRateUsState() {
    return ERateUsState(GetInt(RATE_US_STATE));
}
void UserSettings::SetRateUsState(ERateUsState state) {
    SetInt(RATE_US_STATE, int(state), true);
}
int UserSettings::GetRateUsAttemptsLimit() {
    return GetInt(RATE_US);
}

void UserSettings::SetRateUsAttemptsLimit(int attempts) {
    // The limit is an absolute counter value: 5 more attempts after 7 are stored as 12. It is not
    // saved here because the SetInt below saves.
    Store().SetInt(RATE_US, attempts + GetAttempts());
    SetInt(RATE_US_STATE, int(GetRateUsState() == ERateUsState::Set ? ERateUsState::Postponed : ERateUsState::Set),
           true);
}

int UserSettings::GetAttempts() {
    return GetInt(ATTEMPTS);
}
void UserSettings::SetAttempts(int attempts) {
    // Adds rather than replaces: with 4 stored, SetAttempts(1) leaves 5.
    SetInt(ATTEMPTS, GetAttempts() + attempts, true);
}

EDifficulty UserSettings::GetDifficulty() {
    return EDifficulty(GetInt(DIFFICULTY));
}
void UserSettings::SetDifficulty(EDifficulty difficulty) {
    SetInt(DIFFICULTY, int(difficulty), false);
}

float UserSettings::GetLookSensitivity(EControlType controlType) {
    // Every control type other than Touch shares the mouse key; 0 means that nothing has been
    // stored yet.
    return Store().GetFloat(controlType == EControlType::Touch ? TOUCH_LOOK_SENSITIVITY : MOUSE_LOOK_SENSITIVITY, 0.0f);
}
void UserSettings::SetLookSensitivity(EControlType controlType, float value) {
    Store().SetFloat(controlType == EControlType::Touch ? TOUCH_LOOK_SENSITIVITY : MOUSE_LOOK_SENSITIVITY, value);
}

float UserSettings::GetMusiVolume() {
    return Store().GetFloat(MUSIC, DEFAULT_MUSIC_VOLUME);
}
void UserSettings::SetMusicVolume(float value) {
    Store().SetFloat(MUSIC, value);
    Store().Save();
}

bool UserSettings::GetIsInventoryTutorialDone() {
    return GetInt(INVENTORY_TUTORIAL) != 0;
}
void UserSettings::SetIsInventoryTutorialDone(bool isDone) {
    SetInt(INVENTORY_TUTORIAL, isDone ? 1 : 0, true);
}
bool UserSettings::GetIsLegelAccepted() {
    return GetInt(IS_LEGAL_ACCEPTED) != 0;
}
void UserSettings::SetIsLegalAccepted() {
    SetInt(IS_LEGAL_ACCEPTED, 1, true);
}
int UserSettings::GetQualityLevel() {
    return GetInt(QUALITY_LEVEL);
}
void UserSettings::SetQualityLevel(int qualityLevel) {
    SetInt(QUALITY_LEVEL, qualityLevel, true);
}
EAdsConsent UserSettings::GetAdsConsent() {
    return EAdsConsent(GetInt(ADS_CONSENT));
}
void UserSettings::SetAdsConsent(EAdsConsent consent) {
    SetInt(ADS_CONSENT, int(consent), true);
}
float UserSettings::GetSimulatedAdSeconds() {
    return Store().GetFloat(SIMULATED_AD_SECONDS, DEFAULT_SIMULATED_AD_SECONDS);
}

bool UserSettings::IsRateUsDue(int displayAfter) {
    // Must come before the limit is set, since SetRateUsAttemptsLimit would turn Completed back
    // into Set.
    if (GetRateUsState() == ERateUsState::Completed) return false;
    int limit = GetRateUsAttemptsLimit();
    if (limit <= 0) {
        // The next limit is stored counted from now; this first look compares with `displayAfter` itself, so a
        // player with that many attempts behind them is asked at once.
        SetRateUsAttemptsLimit(displayAfter);
        // With 7 attempts and a displayAfter of 5, the stored limit is 12, but 7 >= 5 makes this
        // call return true.
        limit = displayAfter;
    }
    return GetAttempts() >= limit;
}
