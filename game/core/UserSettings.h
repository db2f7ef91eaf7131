#pragma once
// What the game keeps between runs: a handful of values in the preference store, each under a fixed key with a
// default that stands for "never set". Every read goes to the store; the setters that matter save at once.
#include "core/EControlType.h"
#include "core/EDifficulty.h"

enum class ERateUsState { NotSet = 0, Set = 1, Postponed = 2, Completed = 3 };
enum class EAdsConsent { Unknown = 0, Accepted = 1, Declined = 2 };

class UserSettings {
public:
    static ERateUsState GetRateUsState();
    static void SetRateUsState(ERateUsState state); // saves
    static int GetRateUsAttemptsLimit();
    // The prompt is next due `attempts` attempts from now; Set becomes Postponed, anything else Set. Saves.
    static void SetRateUsAttemptsLimit(int attempts);
    static int GetAttempts();
    static void SetAttempts(int attempts); // adds to the counter; saves
    static EDifficulty GetDifficulty();
    static void SetDifficulty(EDifficulty difficulty); // not saved at once
    static float GetLookSensitivity(EControlType controlType);
    static void SetLookSensitivity(EControlType controlType, float value); // not saved at once
    static float GetMusiVolume();
    static void SetMusicVolume(float value); // saves
    static bool GetIsInventoryTutorialDone();
    static void SetIsInventoryTutorialDone(bool isDone); // saves
    static bool GetIsLegelAccepted();
    static void SetIsLegalAccepted(); // saves
    static int GetQualityLevel();
    static void SetQualityLevel(int qualityLevel); // saves
    static EAdsConsent GetAdsConsent();
    static void SetAdsConsent(EAdsConsent consent); // saves
    // s a desktop advertisement runs before its reward; 0 or less: no advertisement is ever available.
    static float GetSimulatedAdSeconds();

    // Whether the rate-us prompt is due now; sets the first limit (`displayAfter` attempts away) when none is set.
    static bool IsRateUsDue(int displayAfter);

    static constexpr const char* RATE_US_STATE = "RateUsState";
    static constexpr const char* RATE_US = "RateUs";
    static constexpr const char* ATTEMPTS = "Attempts";
    static constexpr const char* DIFFICULTY = "Difficulty";
    static constexpr const char* TOUCH_LOOK_SENSITIVITY = "TouchLookSensitivity";
    static constexpr const char* MOUSE_LOOK_SENSITIVITY = "MouseLookSensitivity";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* INVENTORY_TUTORIAL = "InventoryTutorial";
    static constexpr const char* IS_LEGAL_ACCEPTED = "IsLegalAccepted";
    static constexpr const char* QUALITY_LEVEL = "QualityLevel";
    static constexpr const char* ADS_CONSENT = "AdsConsent";
    static constexpr const char* SIMULATED_AD_SECONDS = "SimulatedAdSeconds";
    static constexpr float DEFAULT_SIMULATED_AD_SECONDS = 5.0f;
    static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
};
