// The player's preferences: keys, defaults, and which setters reach the disk at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/UserSettings.h"
#include "engine/prefs/Prefs.h"
#include "support/TestTemp.h"

namespace {

// The tests drive the process-wide Prefs singleton, pointed at a private file, and read that file
// back through a second Prefs object. Comparing the two shows which setters have saved and which
// values are still held in memory.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // file.
        m_Path = (TestTemp() / ("merrowby-user-settings-" + std::to_string(::getpid()) + ".json")).string();
        std::filesystem::remove(m_Path);
        engine::Prefs::Instance().Open(m_Path);
    }
    void TearDown() override {
        // The singleton outlives the fixture, so its values are cleared as well as the file.
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(m_Path);
    }
    // What a new run would read from the disk.
    int OnDiskInt(const char* key) {
        // A separate object is needed because the singleton would also answer with values not yet
        // saved. The fallback of -1 marks a key missing from the file, and no case expects -1 as a
        // stored value.
        engine::Prefs disk;
        disk.Open(m_Path);
        return disk.GetInt(key, -1);
    }
    float OnDiskFloat(const char* key) {
        engine::Prefs disk;
        disk.Open(m_Path);
        return disk.GetFloat(key, -1.0f);
    }
    std::string m_Path;
};

TEST_F(UserSettingsTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(UserSettings::GetDifficulty(), EDifficulty::Practice);
    EXPECT_FLOAT_EQ(UserSettings::GetMusiVolume(), 0.5f);
    EXPECT_EQ(UserSettings::GetAdsConsent(), EAdsConsent::Unknown);
    EXPECT_FALSE(UserSettings::GetIsLegelAccepted());
    EXPECT_FLOAT_EQ(UserSettings::GetLookSensitivity(EControlType::Touch), 0.0f);
    EXPECT_FLOAT_EQ(UserSettings::GetLookSensitivity(EControlType::KeyboardMouse), 0.0f);
    EXPECT_EQ(UserSettings::GetRateUsState(), ERateUsState::NotSet);
    EXPECT_EQ(UserSettings::GetAttempts(), 0);
    EXPECT_EQ(UserSettings::GetQualityLevel(), 0);
    EXPECT_FALSE(UserSettings::GetIsInventoryTutorialDone());
}

TEST_F(UserSettingsTest, SavingSettersReachTheDiskAndTheOthersWait) {
    // These setters must run before any saving one, because the next save would write their values
    // too and the two checks for -1 below would fail.
    UserSettings::SetDifficulty(EDifficulty::Hard);
    UserSettings::SetLookSensitivity(EControlType::Touch, 1.5f);
    UserSettings::SetLookSensitivity(EControlType::KeyboardMouse, 2.5f);
    EXPECT_EQ(OnDiskInt(UserSettings::DIFFICULTY), -1) << "difficulty waits for the next save";
    EXPECT_FLOAT_EQ(OnDiskFloat(UserSettings::TOUCH_LOOK_SENSITIVITY), -1.0f);

    // The expected value is the stored integer: Completed is kept as 3, Declined as 2 and a true
    // flag as 1.
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* key;
        int expected;
    } saving[] = {
        {"rate-us state", [] { UserSettings::SetRateUsState(ERateUsState::Completed); }, UserSettings::RATE_US_STATE,
         3},
        {"attempts", [] { UserSettings::SetAttempts(2); }, UserSettings::ATTEMPTS, 2},
        {"tutorial", [] { UserSettings::SetIsInventoryTutorialDone(true); }, UserSettings::INVENTORY_TUTORIAL, 1},
        {"legal", [] { UserSettings::SetIsLegalAccepted(); }, UserSettings::IS_LEGAL_ACCEPTED, 1},
        {"quality", [] { UserSettings::SetQualityLevel(2); }, UserSettings::QUALITY_LEVEL, 2},
        {"consent", [] { UserSettings::SetAdsConsent(EAdsConsent::Declined); }, UserSettings::ADS_CONSENT, 2},
    };
    // Each key is read right after its own setter. Checked after the loop, a setter that did not
    // save would be hidden by a later one that did.
    for (const Case& c : saving) {
        c.set();
        EXPECT_EQ(OnDiskInt(c.key), c.expected) << c.what;
    }
    // A saving setter carries the waiting values with it.
    EXPECT_EQ(OnDiskInt(UserSettings::DIFFICULTY), int(EDifficulty::Hard));
    EXPECT_FLOAT_EQ(OnDiskFloat(UserSettings::MOUSE_LOOK_SENSITIVITY), 2.5f);
    UserSettings::SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(OnDiskFloat(UserSettings::MUSIC), 0.25f);
}

TEST_F(UserSettingsTest, AttemptsAddUpAndTheRateUsLimitCountsFromThem) {
    // SetAttempts adds to the stored count instead of replacing it, so 1 and 1 give 2, and the 8
    // below makes 10.
    UserSettings::SetAttempts(1);
    UserSettings::SetAttempts(1);
    EXPECT_EQ(UserSettings::GetAttempts(), 2);
    UserSettings::SetAttempts(8);
    // The limit is the current attempts plus the argument, 10 + 6 = 16. Repeating the call gives
    // 16 again but moves the state from Set to Postponed.
    UserSettings::SetRateUsAttemptsLimit(6);
    EXPECT_EQ(UserSettings::GetRateUsAttemptsLimit(), 16);
    EXPECT_EQ(UserSettings::GetRateUsState(), ERateUsState::Set);
    UserSettings::SetRateUsAttemptsLimit(6);
    EXPECT_EQ(UserSettings::GetRateUsState(), ERateUsState::Postponed);
    EXPECT_EQ(OnDiskInt(UserSettings::RATE_US), 16);

    // 10 attempts are short of 16. Six more reach the limit exactly, which is enough to be due.
    EXPECT_FALSE(UserSettings::IsRateUsDue(6));
    UserSettings::SetAttempts(6);
    EXPECT_TRUE(UserSettings::IsRateUsDue(6));
    // Completed overrides the count: attempts still stand at the limit, yet the question is no
    // longer due.
    UserSettings::SetRateUsState(ERateUsState::Completed);
    EXPECT_FALSE(UserSettings::IsRateUsDue(6));
}

TEST_F(UserSettingsTest, FirstRateUsCheckSetsTheLimit) {
    UserSettings::SetAttempts(3);
    // With no limit stored, the check itself writes one, 3 + 5 = 8, and answers false. It is
    // therefore not a plain query.
    EXPECT_FALSE(UserSettings::IsRateUsDue(5));
    EXPECT_EQ(UserSettings::GetRateUsAttemptsLimit(), 8);
}

} // namespace
