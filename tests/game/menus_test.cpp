// The menu scene's views played by clicks on the real StartScene: the rate-us prompt and its button, the options
// list with its consent entries and links, and the more-games view. No program opens addresses here, so every
// link the menus follow leaves one line naming its address.
#include <gtest/gtest.h>

#include <string>

#include "../engine/ScopedEnv.h"
#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedText.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/ui/EventSystem.h"
#include "gui/Frontend.h"
#include "gui/views/AdsConsentView.h"
#include "gui/views/DifficultySelectionView.h"
#include "gui/views/MainMenuOptionsView.h"
#include "gui/views/MoreGamesView.h"
#include "gui/views/RateUsView.h"
#include "gui/views/StartView.h"
#include "gui/views/YesNoView.h"
#include "marketing/RateUsManager.h"
#include "support/GameFixture.h"

namespace {

// Put in front of every path by Click and IsShown, so the tests name widgets from their view
// downwards.
constexpr const char* MENU = "scene/Menu/";

// Loads the real StartScene and plays it through the input, then looks at which views are open,
// which widgets are visible and what is stored. The rate-us prompt depends on a flag set before
// OpenMenu and on the stored state, so tests prepare both first.
class MenusTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // With no usable search path no program is found to open a link. Each attempt then ends in
        // the log line the tests count, and no browser starts on the machine.
        m_Env.Set("PATH", "/nonexistent");
    }
    void TearDown() override {
        // The flag is static and outlives the scene; left on, it would make the next test's menu
        // open with the prompt.
        RateUsManager::SetCheckRateUsState(false);
        GameTest::TearDown();
    }

    // The menu as a player who has answered the first-start dialogs sees it, freshly started.
    void OpenMenu(EAdsConsent consent = EAdsConsent::Declined) {
        engine::TaskScheduler::StopAll();
        engine::World::Instance().Reset();
        UserSettings::SetIsLegalAccepted();
        UserSettings::SetAdsConsent(consent);
        ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
        Step(3);
    }
    // A view that is not in the scene counts as closed, so a false alone does not prove that the
    // view exists.
    template <class T> bool IsOpen() const {
        T* view = Find<T>();
        return view && view->IsOpened();
    }
    // A tap on the middle of a widget of the menu, through the game's input like a player's.
    void Click(const std::string& path) {
        engine::Input::Instance().PlayText("0 click " + std::string(MENU) + path, "menus");
        // The click only takes effect as frames run, so the view it opens or closes can be checked
        // as soon as this returns.
        Step(3);
    }
    // Press and release get a frame each. Sent within one frame, the key might never be seen as
    // held down.
    void Key(engine::EKey key) {
        engine::Input::Instance().InjectKey(key, true);
        Step();
        engine::Input::Instance().InjectKey(key, false);
        Step();
    }
    bool IsShown(const std::string& path) const {
        engine::SceneObject* o = engine::World::Instance().FindScene("StartScene")->FindPath(std::string(MENU) + path);
        // Looks at the parents too: a button that is switched on inside a closed view is not
        // shown.
        return o && o->ActiveInHierarchy();
    }
    static int StoredOnDisk(const char* key) {
        engine::Prefs& prefs = engine::Prefs::Instance();
        // The path is copied before the file is opened again. Reading it back replaces the values
        // in memory, so a setting that was changed but never saved is lost here and the comparison
        // fails.
        std::string path = prefs.Path();
        prefs.Open(path); // what a restart would read
        return prefs.GetInt(key);
    }

    ScopedEnv m_Env;
};

TEST_F(MenusTest, TheRateUsDialogOpensAfterASuccessfulGameUntilTheGameIsRated) {
    struct Case {
        const char* what;
        ERateUsState stored;
        bool lastGameSucceeded;
        bool asked;
    } cases[] = {
        {"first start", ERateUsState::NotSet, false, false},
        {"after a success", ERateUsState::NotSet, true, true},
        {"after a success, on the schedule", ERateUsState::Set, true, true},
        {"after a success, postponed before", ERateUsState::Postponed, true, true},
        {"after a game over or an exit", ERateUsState::Postponed, false, false},
        {"after a success, rated before", ERateUsState::Completed, true, false},
    };
    for (const Case& c : cases) {
        // Clears what the row before has stored. OpenMenu writes the legal and consent answers
        // again afterwards, so only the rate-us state differs between rows.
        engine::Prefs::Instance().DeleteAll();
        UserSettings::SetRateUsState(c.stored);
        RateUsManager::SetCheckRateUsState(c.lastGameSucceeded);
        OpenMenu();
        // The rows come down to one rule: the prompt appears when the last game succeeded and the
        // stored state is not Completed. The schedule plays no part in it.
        EXPECT_EQ(RateUsManager::CheckRateUsState(), c.asked) << c.what;
        EXPECT_EQ(IsOpen<RateUsView>(), c.asked) << c.what;
        EXPECT_TRUE(IsOpen<StartView>()) << c.what;
        EXPECT_FALSE(IsShown("StartView/ButtonRateUs")) << c.what << ": the button waits for an answer of later";
    }
}

TEST_F(MenusTest, LaterLeavesTheRateUsButtonWhichAsksAgainAndRatingIsRecordedWithoutAStore) {
    // Captures the whole test, so the single store line counted later also shows that answering
    // later never tried to open the store.
    engine::LogCapture log;
    RateUsManager::SetCheckRateUsState(true);
    OpenMenu();
    ASSERT_TRUE(IsOpen<RateUsView>());
    EXPECT_EQ(Find<RateUsView>()->Result(), RateUsView::ERateUsResult::Unknown);
    Click("RateUsView/Panel/ButtonLater");
    EXPECT_FALSE(IsOpen<RateUsView>());
    EXPECT_EQ(Find<RateUsView>()->Result(), RateUsView::ERateUsResult::Postpone);
    ASSERT_TRUE(IsShown("StartView/ButtonRateUs"));
    EXPECT_NE(UserSettings::GetRateUsState(), ERateUsState::Completed);

    // Back from the difficulty choice the start view opens again: no second prompt, and the button goes.
    Click("StartView/ButtonStart");
    ASSERT_TRUE(IsOpen<DifficultySelectionView>());
    Key(engine::EKey::Escape);
    ASSERT_TRUE(IsOpen<StartView>());
    EXPECT_FALSE(IsOpen<RateUsView>());
    EXPECT_FALSE(IsShown("StartView/ButtonRateUs"));

    // Reloaded after another success: asked again; the button opens the dialog once more; Escape is later.
    RateUsManager::SetCheckRateUsState(true);
    OpenMenu();
    ASSERT_TRUE(IsOpen<RateUsView>());
    Key(engine::EKey::Escape);
    EXPECT_EQ(Find<RateUsView>()->Result(), RateUsView::ERateUsResult::Postpone);
    ASSERT_TRUE(IsShown("StartView/ButtonRateUs"));
    Click("StartView/ButtonRateUs");
    ASSERT_TRUE(IsOpen<RateUsView>());
    Click("RateUsView/Panel/ButtonRateUs");
    EXPECT_FALSE(IsOpen<RateUsView>());
    EXPECT_EQ(Find<RateUsView>()->Result(), RateUsView::ERateUsResult::Rate);
    EXPECT_EQ(log.Count("Could not open the address '" + SettingsManager::Instance().GameSettings().Links.Store + "'"),
              1u);
    // Read back from the file, so the rating would outlast a crash right after the click.
    EXPECT_EQ(StoredOnDisk(UserSettings::RATE_US_STATE), int(ERateUsState::Completed))
        << "rated, although the store page could not be opened";
    EXPECT_FALSE(IsShown("StartView/ButtonRateUs"));

    // Never again, also after later successes and a restart.
    RateUsManager::SetCheckRateUsState(true);
    // The flag asks for the prompt and only the stored rating holds it back.
    OpenMenu();
    EXPECT_FALSE(IsOpen<RateUsView>());
    EXPECT_TRUE(RateUsManager::GetIsRated());
}

TEST_F(MenusTest, TheRateUsScheduleCountsAttemptsAndAPostponementMovesItOn) {
    const RateUsSettings& settings = SettingsManager::Instance().GameSettings().RateUs;
    ASSERT_GT(settings.DisplayAfter, 0);
    // At 0 attempts the first look stores a limit of DisplayAfter and answers no. Reaching that
    // number exactly is enough for a yes below, without going past it.
    EXPECT_FALSE(RateUsManager::GetIsRateUsTime()) << "the first look sets the limit ahead";
    EXPECT_EQ(UserSettings::GetRateUsState(), ERateUsState::Set);
    UserSettings::SetAttempts(settings.DisplayAfter);
    EXPECT_TRUE(RateUsManager::GetIsRateUsTime());
    RateUsManager::Postpone();
    EXPECT_EQ(UserSettings::GetRateUsState(), ERateUsState::Postponed);
    EXPECT_FALSE(RateUsManager::GetIsRateUsTime());
    UserSettings::SetAttempts(settings.PostponeBy);
    EXPECT_TRUE(RateUsManager::GetIsRateUsTime());
    RateUsManager::RateUs();
    EXPECT_FALSE(RateUsManager::GetIsRateUsTime()) << "never after rating";

    // A player with the attempts behind them before the first look is asked at once.
    engine::Prefs::Instance().DeleteAll();
    UserSettings::SetAttempts(settings.DisplayAfter);
    // The first look puts the limit DisplayAfter beyond the attempts already made. With a
    // DisplayAfter of 5, for example, 5 attempts give a limit of 10. The yes therefore comes from
    // the attempts alone, although the new limit is not reached yet.
    EXPECT_TRUE(RateUsManager::GetIsRateUsTime());
    EXPECT_EQ(UserSettings::GetRateUsAttemptsLimit(), 2 * settings.DisplayAfter);
}

TEST_F(MenusTest, TheOptionsListOffersTheConsentEntryThatChangesTheStoredChoice) {
    const std::pair<EAdsConsent, const char*> cases[] = {{EAdsConsent::Declined, "ItemAdsOn"},
                                                         {EAdsConsent::Accepted, "ItemAdsOff"}};
    // The order of the rows matters: the last one leaves the options open with the consent
    // accepted, and the clicks after the loop start from there.
    for (auto [consent, shown] : cases) {
        OpenMenu(consent);
        Click("StartView/ButtonOptions");
        ASSERT_TRUE(IsOpen<MainMenuOptionsView>());
        EXPECT_TRUE(IsOpen<StartView>()) << "the list opens over the start view";
        // Joins the names of all visible entries. Both at once would give "ItemAdsOnItemAdsOff"
        // and none an empty text, so the one comparison also catches those cases.
        std::string on = IsShown("MainMenuOptionsView/Panel/ItemAdsOn") ? "ItemAdsOn" : "";
        on += IsShown("MainMenuOptionsView/Panel/ItemAdsOff") ? "ItemAdsOff" : "";
        EXPECT_EQ(on, shown) << int(consent);
    }

    // Switched on through the consent dialog, then off through the yes/no question; no keeps them on.
    Click("MainMenuOptionsView/Panel/ItemAdsOff");
    ASSERT_TRUE(IsOpen<YesNoView>());
    YesNoView* question = Find<YesNoView>();
    // The question takes its texts from the tables by identifier, so they are compared with the
    // same lookup and not with fixed words.
    EXPECT_EQ(question->HeaderText()->GetText(), LocalizationManager::GetText(16));
    EXPECT_EQ(question->DescriptionText()->GetText(), LocalizationManager::GetText(17));
    Click("YesNoView/Panel/ButtonDecline");
    EXPECT_EQ(question->Result(), YesNoView::EResult::No);
    // Declining the question means keeping the ads, so neither the stored consent nor the visible
    // entry may change.
    EXPECT_EQ(UserSettings::GetAdsConsent(), EAdsConsent::Accepted);
    EXPECT_TRUE(IsShown("MainMenuOptionsView/Panel/ItemAdsOff"));
    Click("MainMenuOptionsView/Panel/ItemAdsOff");
    Click("YesNoView/Panel/ButtonAccept");
    EXPECT_EQ(question->Result(), YesNoView::EResult::Yes);
    EXPECT_EQ(StoredOnDisk(UserSettings::ADS_CONSENT), int(EAdsConsent::Declined));
    EXPECT_TRUE(IsShown("MainMenuOptionsView/Panel/ItemAdsOn"));
    EXPECT_FALSE(IsShown("MainMenuOptionsView/Panel/ItemAdsOff"));
    Click("MainMenuOptionsView/Panel/ItemAdsOn");
    ASSERT_TRUE(IsOpen<AdsConsentView>());
    Click("AdsConsentView/Panel/ButtonAccept");
    EXPECT_EQ(UserSettings::GetAdsConsent(), EAdsConsent::Accepted);
    EXPECT_TRUE(IsShown("MainMenuOptionsView/Panel/ItemAdsOff"));
    // Accepting hides the entry that opened the dialog. If the selection stayed on it, the
    // keyboard would have no visible entry to move on from.
    engine::SceneObject* selected = engine::EventSystem::Current().SelectedObject();
    ASSERT_NE(selected, nullptr) << "the keys go on from the entry that took the hidden one's place";
    EXPECT_EQ(selected->Name(), "ItemAdsOff");
    Key(engine::EKey::Escape);
    EXPECT_FALSE(IsOpen<MainMenuOptionsView>());
    EXPECT_TRUE(IsOpen<StartView>());
}

TEST_F(MenusTest, TheOptionsLinksAndTheMoreGamesPageOpenTheRecordsAddresses) {
    engine::LogCapture log;
    OpenMenu();
    const LinksSettings& links = SettingsManager::Instance().GameSettings().Links;
    Click("StartView/ButtonOptions");
    const std::pair<const char*, std::string> items[] = {
        {"ItemTerms", links.TermsOfUse}, {"ItemPrivacy", links.PrivacyPolicy}, {"ItemContact", links.GameWebsite}};
    for (const auto& [item, address] : items) {
        // Cleared for each entry, so the counts below belong to this click alone.
        log.Clear();
        Click("MainMenuOptionsView/Panel/" + std::string(item));
        EXPECT_EQ(log.Count("Could not open the address '" + address + "'"), 1u) << item;
        // The count without an address catches an entry that opens a second, different link
        // besides its own.
        EXPECT_EQ(log.Count("Could not open the address"), 1u) << item;
    }
    Click("MainMenuOptionsView/Panel/ButtonBack");
    EXPECT_FALSE(IsOpen<MainMenuOptionsView>());

    Click("StartView/ButtonMoreGames");
    ASSERT_TRUE(IsOpen<MoreGamesView>());
    EXPECT_FALSE(IsOpen<StartView>()) << "the more-games page takes the screen";
    log.Clear();
    Click("MoreGamesView/ButtonLink");
    EXPECT_EQ(log.Count("Could not open the address '" + links.MoreGames + "'"), 1u);
    Click("MoreGamesView/ButtonBack");
    EXPECT_TRUE(IsOpen<StartView>());
    Click("StartView/ButtonMoreGames");
    Key(engine::EKey::Escape);
    EXPECT_TRUE(IsOpen<StartView>());
    // After two trips to the more-games page, one left by the button and one by Escape, only the
    // start view is open; views left behind would make the list longer.
    EXPECT_EQ(Find<Frontend>()->Opened().size(), 1u);
}

} // namespace
