// The menu's links to pages outside the game: one record holds every address, and the buttons follow it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../engine/ScopedEnv.h"
#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/views/AdsConsentView.h"
#include "gui/views/LegalView.h"
#include "gui/views/StartView.h"
#include "support/GameFixture.h"
#include "support/TestTemp.h"

namespace {

// Checks the link addresses in the game settings, first as the game ships them and then through
// the menu buttons that use them. The second test puts a changed copy of the settings in place,
// loads the start scene and clicks through the legal dialog and the ads consent to the start view.
// As no program can open an address there, the log line of each failed attempt shows which address
// a button passed on.
class LinksTest : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        SettingsManager::Clear(); // the next test reads the real record again
    }

    // Returns null when the view or the button is missing, which Click then reports. The search
    // includes inactive objects, so a hidden button is still found and can be checked for being
    // hidden.
    engine::SceneObject* ButtonOf(engine::Component* view, const char* name) const {
        auto* button = view ? view->GetObject()->GetComponentInChildren<engine::Button>(name, true) : nullptr;
        return button ? button->GetObject() : nullptr;
    }
    // A tap on the middle of the widget, through the game's input like a player's.
    void Click(engine::SceneObject* widget) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(widget, nullptr);
        engine::Input::Instance().PlayText("0 click " + widget->Path(), "links");
        Step(3);
    }
};

TEST_F(LinksTest, Links_EveryAddressIsOneTheSystemIsHanded) {
    const LinksSettings& links = SettingsManager::Instance().GameSettings().Links;
    EXPECT_FALSE(links.TermsOfUse.empty()) << "the legal dialog offers the terms";
    EXPECT_FALSE(links.PrivacyPolicy.empty()) << "the legal dialog offers the privacy policy";
    for (const std::string* address : {&links.TermsOfUse, &links.PrivacyPolicy, &links.GameWebsite, &links.Instagram,
                                       &links.YouTube, &links.Store, &links.MoreGames}) {
        // Apart from the two legal addresses, an empty entry is allowed: the menu hides the button
        // for it.
        if (address->empty()) continue;
        bool known = address->rfind("https://", 0) == 0 || address->rfind("mailto:", 0) == 0 ||
                     address->rfind("market://", 0) == 0;
        EXPECT_TRUE(known) << *address;
    }
}

TEST_F(LinksTest, Links_TheMenuOpensTheRecordsAddressesAndHidesButtonsWithoutOne) {
    // Copies the whole record, so everything except the links stays as shipped. It is handed over
    // before the scene loads, so the views start with the changed addresses.
    auto settings = std::make_unique<GameSettings>(SettingsManager::Instance().GameSettings());
    settings->Links.TermsOfUse = "https://terms.test/merrowby";
    settings->Links.Instagram.clear();
    settings->Links.YouTube = "https://videos.test/merrowby";
    settings->Links.MoreGames.clear();
    SettingsManager::Instance().SetGameSettings(std::move(settings));
    // No program to open addresses with: every click says which address it could not open.
    ScopedEnv env;
    env.Set("PATH", "/nonexistent");
    engine::LogCapture log;

    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    Step(3);
    LegalView* legal = Find<LegalView>();
    ASSERT_TRUE(legal && legal->IsOpened());
    Click(ButtonOf(legal, "ButtonTermsOfUse"));
    EXPECT_EQ(log.Count("Could not open the address 'https://terms.test/merrowby': the system has no program to open "
                        "addresses with (xdg-open)"),
              1u);
    Click(ButtonOf(legal, "ButtonAccept"));
    Step(3);
    AdsConsentView* consent = Find<AdsConsentView>();
    ASSERT_TRUE(consent && consent->IsOpened());
    Click(ButtonOf(consent, "ButtonReject"));
    Step(3);

    StartView* start = Find<StartView>();
    ASSERT_TRUE(start && start->IsOpened());
    EXPECT_FALSE(ButtonOf(start, "ButtonInstagram")->ActiveSelf());
    EXPECT_FALSE(ButtonOf(start, "ButtonMoreGames")->ActiveSelf());
    // Stricter than ActiveSelf: the parents must be active too, as the click that follows needs a
    // visible button.
    ASSERT_TRUE(ButtonOf(start, "ButtonYouTube")->ActiveInHierarchy());
    Click(ButtonOf(start, "ButtonYouTube"));
    EXPECT_EQ(log.Count("Could not open the address 'https://videos.test/merrowby'"), 1u);
    // The shorter text matches both the terms and the video line, so 2 proves that accepting and
    // rejecting tried to open nothing.
    EXPECT_EQ(log.Count("Could not open the address"), 2u);
}

} // namespace
