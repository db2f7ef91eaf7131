// The menus in the running level and around a whole game: Escape pauses and closes the views in order, the pointer
// is free while a view with buttons is open, the options keep their values across a restart, and the rate-us
// prompt follows a successful game from the menu until it is answered.
#include <gtest/gtest.h>

#include <string>

#include "../engine/ScopedEnv.h"
#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "gui/views/BustedView.h"
#include "gui/views/ExitGameView.h"
#include "gui/views/GameSuccessView.h"
#include "gui/views/OptionsView.h"
#include "gui/views/PauseView.h"
#include "gui/views/RateUsView.h"
#include "gui/views/StartView.h"
#include "marketing/RateUsManager.h"
#include "player/ComponentPlayerController.h"
#include "player/InputController.h"
#include "scenes/LoadingScreen.h"
#include "support/LevelFixture.h"
#include "support/Wishes.h"

namespace {

// Plays the pause, options, exit and rate-us views with simulated keys and clicks on object paths,
// and checks the open views together with what they change: time scale, pointer lock, play time
// and stored settings. Values set in the options go through UserSettings to the player controller
// and the preference file, which one test opens again after resetting the world. Another test goes
// from the start scene into the level and back twice, because the menu depends on how the last
// game ended. Quality and the rate-us state outlive a level, so the fixture puts them back.
constexpr const char* OPTIONS = "scene/Screen/OptionsView/Panel/";

class MenusFlowTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Remembered because the tests change the level, which is shared by the whole process.
        m_Quality = engine::Quality::Level();
        // With no real directory in PATH, no program can be found to open an address during a
        // test.
        m_Env.Set("PATH", "/nonexistent");
    }
    void TearDown() override {
        LevelTest::TearDown();
        engine::Quality::SetLevel(m_Quality);
        // Clears the request for a prompt that a successful game may leave behind, so that it
        // cannot reach the next test.
        RateUsManager::SetCheckRateUsState(false);
    }

    // A view that does not exist counts as closed, so a false result alone does not prove that the
    // view was found.
    template <class T> bool IsOpen() const {
        T* view = Find<T>();
        return view && view->IsOpened();
    }
    // A tap on the middle of a widget by its object path, through the game's input like a player's.
    void Click(const std::string& path) {
        engine::Input::Instance().PlayText("0 click " + path, "menus");
        Step(3);
    }
    void Key(engine::EKey key) { Hold(key, 1); }
    // Gives a word instead of null, so a failed comparison prints readable text.
    std::string Selected() const {
        engine::SceneObject* o = engine::EventSystem::Current().SelectedObject();
        return o ? o->Name() : "nothing";
    }
    engine::Slider* SliderOf(const char* name) const {
        return Find<OptionsView>()->GetObject()->GetComponentInChildren<engine::Slider>(name, true);
    }
    // Joins the names of all green buttons, so a comparison with one name also proves that no
    // other is green. Two green buttons would give "ButtonLowButtonHigh", none an empty string,
    // and both fail. A button that is not green has to be pure white.
    std::string GreenQuality() const {
        std::string green;
        for (const char* name : {"ButtonLow", "ButtonNormal", "ButtonHigh"}) {
            auto* image = Find<OptionsView>()->GetObject()->GetComponentInChildren<engine::Image>(name, true);
            if (image->GetColor() == engine::Color(0.0f, 1.0f, 0.0f, 1.0f))
                green += name;
            else
                EXPECT_EQ(image->GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << name;
        }
        return green;
    }
    // Goes through the pause menu, so it needs a running game with no view open, and it leaves the
    // game paused.
    void OpenOptions() {
        Key(engine::EKey::Escape);
        ASSERT_TRUE(IsOpen<PauseView>());
        Click("scene/Screen/PauseView/Panel/ButtonOptions");
        ASSERT_TRUE(IsOpen<OptionsView>());
    }

    int m_Quality = 0;
    ScopedEnv m_Env;
};

TEST_F(MenusFlowTest, PauseStopsTheGameFreesThePointerAndEscapeClosesTheViewsInOrder) {
    StartLevel(EDifficulty::DEBUG, true);
    engine::Input& in = engine::Input::Instance();
    Step(2);
    ASSERT_TRUE(in.IsCursorLocked());

    Key(engine::EKey::Escape);
    ASSERT_TRUE(IsOpen<PauseView>());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(in.IsCursorLocked()) << "the pause menu gives the pointer back";
    // Read once the pause holds. The exact comparison after 30 more steps works because a paused
    // frame adds nothing at all.
    float playTime = m_Director->PlayTime();
    Step(30);
    EXPECT_EQ(m_Director->PlayTime(), playTime) << "the game stands while paused";
    EXPECT_EQ(Selected(), "ButtonBack") << "the keys start on resume";
    Key(engine::EKey::Down);
    EXPECT_EQ(Selected(), "ButtonOptions");
    Key(engine::EKey::Return);
    ASSERT_TRUE(IsOpen<OptionsView>());
    // The options replace the pause menu instead of lying over it, which is why one Escape from
    // them later leads straight back into the game.
    EXPECT_FALSE(IsOpen<PauseView>());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "still paused in the options";

    Click(std::string(OPTIONS) + "ButtonExit");
    ASSERT_TRUE(IsOpen<ExitGameView>());
    Key(engine::EKey::Escape);
    EXPECT_FALSE(IsOpen<ExitGameView>());
    ASSERT_TRUE(IsOpen<OptionsView>()) << "Escape closes the top view only";
    EXPECT_FALSE(in.IsCursorLocked());
    Key(engine::EKey::Escape);
    EXPECT_FALSE(IsOpen<OptionsView>());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(in.IsCursorLocked()) << "back in the game, the game holds the pointer again";
    Step(30);
    // The frames spent in the menus add nothing to the play time. What counts is the 30 steps and
    // about two frames around the key press that closed the options, with 0.02 s of slack.
    EXPECT_NEAR(m_Director->PlayTime(), playTime + 32.0f * DT, 0.02f);

    // The HUD's pause button asks by message; resume closes the menu.
    Messages::Send(MessageID::HUD::PauseMenuRequest, nullptr);
    Step();
    ASSERT_TRUE(IsOpen<PauseView>());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Click("scene/Screen/PauseView/Panel/ButtonBack");
    EXPECT_FALSE(IsOpen<PauseView>());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // Caught, the game does not pause: the busted view keeps the screen.
    m_Player->Catch(nullptr);
    Step();
    ASSERT_TRUE(IsOpen<BustedView>());
    // Tries both ways to pause, the key and the HUD message, since either could open the menu over
    // the busted view.
    Key(engine::EKey::Escape);
    Messages::Send(MessageID::HUD::PauseMenuRequest, nullptr);
    Step();
    EXPECT_FALSE(IsOpen<PauseView>());
}

TEST_F(MenusFlowTest, TheOptionsKeepSensitivityMusicAndQualityAcrossARestart) {
    StartLevel(EDifficulty::DEBUG, true);
    // Sensitivity is recorded and stored per control type, so every read and write below has to
    // use the same one.
    const EControlType type = InputController::ControlType();
    const SensitivitySettings& record = SettingsManager::Instance().GameSettings().GetLookSensitivity(type);
    // The test uses Min + 2 and Max - 1 as values inside the range, so the range must be wider
    // than 2.
    ASSERT_LT(record.Range.Min + 2.0f, record.Range.Max);

    // What the sensitivity slider shows for what is stored, and what closing the options stores.
    const std::pair<float, float> cases[] = {{0.0f, record.Default},
                                             {record.Range.Min, record.Range.Min},
                                             {record.Range.Max - 1.0f, record.Range.Max - 1.0f},
                                             {record.Range.Max + 100.0f, record.Range.Max}};
    // A stored 0 stands for nothing stored and shows the default. A value above the range is cut
    // to its end: with a maximum of 10, a stored 110 shows 10.
    for (auto [stored, shown] : cases) {
        UserSettings::SetLookSensitivity(type, stored);
        OpenOptions();
        EXPECT_FLOAT_EQ(SliderOf("SliderSensitivity")->Value(), shown) << stored;
        EXPECT_FLOAT_EQ(SliderOf("SliderSensitivity")->MinValue(), record.Range.Min);
        EXPECT_FLOAT_EQ(SliderOf("SliderSensitivity")->MaxValue(), record.Range.Max);
        Key(engine::EKey::Escape);
        ASSERT_FALSE(IsOpen<OptionsView>());
        // Closing the options must also hand the value to the running player, not just store it.
        EXPECT_FLOAT_EQ(m_Player->PlayerController()->LookSensitivity(), shown) << stored;
        float kept = UserSettings::GetLookSensitivity(type);
        // After the first case the store may hold either 0 or the default, as both mean the same.
        // In the last case the oversized number must have been replaced by the maximum.
        EXPECT_FLOAT_EQ(kept == 0.0f ? record.Default : kept, shown) << stored << ": never the minimum for nothing";
    }

    OpenOptions();
    // Indexed by quality level, so ButtonLow is 0 and ButtonHigh is 2.
    const char* byLevel[] = {"ButtonLow", "ButtonNormal", "ButtonHigh"};
    EXPECT_EQ(GreenQuality(), byLevel[engine::Quality::Level()]) << "the options open on the quality in force";
    // The loop left the maximum in force, and the range check above makes this value differ from
    // it, so the later comparisons cannot pass on the old setting.
    const float sensitivity = record.Range.Min + 2.0f;
    SliderOf("SliderSensitivity")->SetValue(sensitivity);
    // The music follows its slider at once: two steps left with the keys.
    const float volume = UserSettings::GetMusiVolume();
    // The arrow keys act on the selected widget, so the slider has to be selected first. Each
    // press moves it by 0.1: a volume of 0.8 would end at 0.6.
    engine::EventSystem::Current().SetSelectedObject(SliderOf("SliderMusicVolume")->GetObject());
    Key(engine::EKey::Left);
    Key(engine::EKey::Left);
    EXPECT_NEAR(SliderOf("SliderMusicVolume")->Value(), volume - 0.2f, 1e-4f);
    EXPECT_NEAR(UserSettings::GetMusiVolume(), volume - 0.2f, 1e-4f) << "stored while the options are open";
    Click(std::string(OPTIONS) + "QualityButtons/ButtonHigh");
    EXPECT_EQ(GreenQuality(), "ButtonHigh");
    EXPECT_EQ(Find<OptionsView>()->SelectedQualityLevel(), 2);
    // This also makes sure that the level was not 2 beforehand, in which case the check after
    // closing would prove nothing.
    EXPECT_NE(engine::Quality::Level(), 2) << "the quality changes when the options close";
    Click(std::string(OPTIONS) + "ButtonBack");
    ASSERT_FALSE(IsOpen<OptionsView>());
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_FLOAT_EQ(m_Player->PlayerController()->LookSensitivity(), sensitivity);

    // A restart: the game is gone, the preference file is read again, and the level with its options starts
    // from it.
    engine::TaskScheduler::StopAll();
    engine::World::Instance().Reset();
    Messages::Deinitialize();
    // Set to the lowest level so that the 2 found later can only come from the stored preference,
    // not from the engine's own state.
    engine::Quality::SetLevel(0);
    ASSERT_TRUE(engine::Prefs::Instance().Open(m_Prefs));
    EXPECT_EQ(UserSettings::GetQualityLevel(), 2);
    EXPECT_FLOAT_EQ(UserSettings::GetLookSensitivity(type), sensitivity);
    EXPECT_NEAR(UserSettings::GetMusiVolume(), volume - 0.2f, 1e-4f);
    engine::Quality::SetLevel(UserSettings::GetQualityLevel()); // what the menu does at start
    StartLevel(EDifficulty::DEBUG, true);
    OpenOptions();
    EXPECT_FLOAT_EQ(SliderOf("SliderSensitivity")->Value(), sensitivity);
    EXPECT_NEAR(SliderOf("SliderMusicVolume")->Value(), volume - 0.2f, 1e-4f);
    EXPECT_EQ(GreenQuality(), "ButtonHigh");
}

// A whole evening: a successful game from the menu, the prompt answered with later, a second game left through the
// pause menu and the options, and back in the menu no prompt, as the last game was not a success.
TEST_F(MenusFlowTest, TheRateUsPromptFollowsASuccessfulGameAndNotAGameLeftFromTheMenus) {
    // With the legal terms and the ads consent already answered, the scene comes up with the start
    // view instead of those dialogs.
    UserSettings::SetIsLegalAccepted();
    UserSettings::SetAdsConsent(EAdsConsent::Declined);
    UserSettings::SetDifficulty(EDifficulty::Practice);
    engine::SceneManager::LoadScene("StartScene");
    auto playIntoTheLevel = [this] {
        Click("scene/Menu/StartView/ButtonStart");
        Click("scene/Menu/DifficultySelectionView/ButtonStart");
        return StepUntil(
            [this] {
                // Looked up anew on each check, because every game loads its own director and the
                // pointer from the last one must not be used. It is null until the level is there.
                m_Director = Find<GameplayDirector>();
                return m_Director && m_Director->IsGameRunning();
            },
            100000);
    };
    auto backInTheMenu = [this] {
        // The start view can be open while the loading screen is still at work, so both conditions
        // are needed before the next click.
        return StepUntil([this] { return IsOpen<StartView>() && !LoadingScreen::Find()->IsLoading(); }, 100000);
    };
    ASSERT_TRUE(StepUntil([this] { return IsOpen<StartView>(); }));
    EXPECT_FALSE(IsOpen<RateUsView>()) << "no prompt on a first start";

    ASSERT_TRUE(playIntoTheLevel());
    // Comes before FinishGame, so that the game ends in the success view and not as a lost one.
    FulfilEnoughWishes(m_Director);
    m_Director->FinishGame(nullptr);
    ASSERT_TRUE(IsOpen<GameSuccessView>());
    Click("scene/Screen/GameSuccessView/Panel/Button");
    ASSERT_TRUE(backInTheMenu());
    // The prompt has to appear within three steps. The second return to the menu waits the same
    // three before it concludes that none comes.
    ASSERT_TRUE(StepUntil([this] { return IsOpen<RateUsView>(); }, 3));
    Click("scene/Menu/RateUsView/Panel/ButtonLater");
    EXPECT_FALSE(IsOpen<RateUsView>());
    // Answering with later closes the prompt but keeps the button in the menu, so the player can
    // still rate.
    EXPECT_TRUE(Find<StartView>()->GetObject()->FindDescendant("ButtonRateUs", true)->ActiveInHierarchy());

    ASSERT_TRUE(playIntoTheLevel());
    Key(engine::EKey::Escape);
    ASSERT_TRUE(IsOpen<PauseView>());
    Click("scene/Screen/PauseView/Panel/ButtonExit");
    ASSERT_TRUE(IsOpen<ExitGameView>());
    EXPECT_TRUE(IsOpen<PauseView>()) << "the question comes over the pause menu";
    Key(engine::EKey::Escape);
    ASSERT_TRUE(IsOpen<PauseView>());
    // Left from the options: what was set there is kept.
    Click("scene/Screen/PauseView/Panel/ButtonOptions");
    ASSERT_TRUE(IsOpen<OptionsView>());
    // One above the minimum, so it differs from the end of the range. The options are then left by
    // their exit button, not closed by Back, and the value must be stored on that way too.
    const float sensitivity = SliderOf("SliderSensitivity")->MinValue() + 1.0f;
    SliderOf("SliderSensitivity")->SetValue(sensitivity);
    Click(std::string(OPTIONS) + "ButtonExit");
    ASSERT_TRUE(IsOpen<ExitGameView>());
    Click("scene/Screen/ExitGameView/Panel/ButtonExit");
    // Checked before the menu has loaded: a time scale left at 0 would carry the pause over into
    // it.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(UserSettings::GetLookSensitivity(InputController::ControlType()), sensitivity);
    ASSERT_TRUE(backInTheMenu());
    Step(3);
    EXPECT_FALSE(IsOpen<RateUsView>()) << "a game left from the menus is not a success";
    EXPECT_FALSE(Find<StartView>()->GetObject()->FindDescendant("ButtonRateUs", true)->ActiveInHierarchy());
    // Rules out the other reason for a missing prompt, that the player had already rated.
    EXPECT_FALSE(RateUsManager::GetIsRated());
}

} // namespace
