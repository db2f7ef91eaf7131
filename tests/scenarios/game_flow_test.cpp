// Whole games on the real scenes, stepped headless: the menu, the loading screen, the level and its game flow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "ai/ComponentSensors.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/TargetsManager.h"
#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScroller.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/HUDFrameStats.h"
#include "gui/views/AdsConsentView.h"
#include "gui/views/BustedView.h"
#include "gui/views/CreditsView.h"
#include "gui/views/DifficultyItem.h"
#include "gui/views/DifficultySelectionView.h"
#include "gui/views/GameOverView.h"
#include "gui/views/GameSuccessView.h"
#include "gui/views/GameplayStartView.h"
#include "gui/views/LegalView.h"
#include "gui/views/RespawnView.h"
#include "gui/views/StartView.h"
#include "marketing/RateUsManager.h"
#include "player/Player.h"
#include "scenes/GameScene.h"
#include "scenes/ISceneObject.h"
#include "scenes/LoadingScreen.h"
#include "support/GameFixture.h"
#include "support/ScopedRestore.h"
#include "support/TestTemp.h"
#include "support/Wishes.h"

// A scene service that never finishes its set-up.
class NeverReadyService : public engine::Component, public ISceneObject {
public:
    // Set by Start alone, so a test that finds it still false knows the level was never started,
    // however long it was stepped.
    bool started = false;
    void Initialize(IScene*) override {}
    void Deinitialize() override {}
    void Start(IScene*) override { started = true; }
    // The constant false is the whole point of the class: a level holding this service can never
    // be activated, and the loading screen has to stay up.
    bool IsReadyForActivation() const override { return false; }
};
// No test creates the component in code. It is looked up in the world once the NeverReady scene is
// there, so the class has to be registered for the scene loader to build it.
REGISTER_COMPONENT(NeverReadyService);

namespace {

// The helpers build on one another: AcceptTheDialogs needs a StartScene just loaded with
// unanswered dialogs, and StartGame needs the menu free of them, because Press refuses a covered
// button. A failed ASSERT inside a helper returns from that helper only, so the test body goes on.
// That is why the tests check again what they depend on, such as the director StartGame returns.
class GameFlowTest : public GameTest {
protected:
    // False both for a view that is closed and for one that is not in the world at all, so a check
    // that a view is not open also holds after its scene has gone.
    template <class T> bool IsOpen() const {
        T* view = Find<T>();
        return view && view->IsOpened();
    }
    // Presses a button below a view by the button object's name as a player does: a tap on its middle through the
    // real input, so that a button that is hidden, covered or switched off does not react.
    template <class T> void Press(const char* button) {
        T* view = Find<T>();
        ASSERT_NE(view, nullptr);
        auto* b = view->GetObject()->template GetComponentInChildren<engine::Button>(button, true);
        ASSERT_NE(b, nullptr) << button;
        engine::Vector2 point;
        std::string why;
        // The tap point is worked out from the widget's path in the current layout, so no test
        // holds screen coordinates. If there is no such point, the reason is left in why for the
        // failure message.
        ASSERT_TRUE(engine::UISystem::Instance().FindWidgetPoint(b->GetObject()->Path(), point, why))
            << button << ": " << why;
        // Both conditions are asserted before the tap. Without them a switched-off or covered
        // button would simply ignore it, and the test would fail later at some unrelated check.
        ASSERT_TRUE(b->IsInteractable()) << button << " is switched off";
        ASSERT_TRUE(engine::UISystem::Instance().IsReachable(*b->GetObject())) << button << " is covered";
        engine::Input::Instance().InjectTap(point);
        Step(2); // down, then up: the click
    }
    // A key pressed and let go, a frame each.
    void Key(engine::EKey key) {
        engine::Input::Instance().InjectKey(key, true);
        Step();
        engine::Input::Instance().InjectKey(key, false);
        Step();
    }
    // Gives a word instead of null when nothing has the focus, so the result can be compared and
    // printed in a failure message without a check.
    std::string Selected() const {
        engine::SceneObject* o = engine::EventSystem::Current().SelectedObject();
        return o ? o->Name() : "nothing";
    }
    // Leaves the terms accepted and the ads consent declined. It works only while both questions
    // are unanswered: once the answers are stored the legal dialog no longer opens, and the first
    // wait would fail.
    void AcceptTheDialogs() {
        ASSERT_TRUE(StepUntil([this] { return IsOpen<LegalView>(); }));
        EXPECT_FALSE(IsOpen<AdsConsentView>()) << "the legal dialog comes first";
        Press<LegalView>("ButtonAccept");
        ASSERT_TRUE(StepUntil([this] { return IsOpen<AdsConsentView>(); }));
        Press<AdsConsentView>("ButtonReject");
        Step(2);
    }
    // From the menu into a running game at the given difficulty.
    GameplayDirector* StartGame(EDifficulty difficulty) {
        // Stored before the choice opens, because the difficulty view opens on the stored value
        // and keeps it. Its start button then plays that difficulty without a card being tapped.
        UserSettings::SetDifficulty(difficulty);
        Press<StartView>("ButtonStart");
        EXPECT_TRUE(IsOpen<DifficultySelectionView>());
        Press<DifficultySelectionView>("ButtonStart");
        // The same loading screen object is used until the level is up, so it has to outlive the
        // start scene it was found in.
        LoadingScreen* loading = LoadingScreen::Find();
        EXPECT_TRUE(loading && loading->IsLoading());
        // The large number is only a ceiling for a load that never ends. The wait is over as soon
        // as the scene is there.
        EXPECT_TRUE(StepUntil([] { return engine::World::Instance().FindScene("Merrowby") != nullptr; }, 100000));
        EXPECT_TRUE(StepUntil([loading] { return !loading->IsLoading(); }, 100000));
        GameplayDirector* director = Find<GameplayDirector>();
        EXPECT_NE(director, nullptr);
        // EXPECT_NE does not stop the function, so the condition tests the pointer again. With no
        // director the wait fails and null goes back to the caller, which asserts on it.
        EXPECT_TRUE(StepUntil([director] { return director && director->IsGameRunning(); }));
        return director;
    }
    // Catches the player directly, with no guard involved, so it works in Practice too. The game
    // has to stop within the call itself, as no frame is stepped before the check. Calling it
    // needs a running game.
    void Catch(GameplayDirector* director) {
        director->GetPlayer()->Catch(nullptr);
        EXPECT_FALSE(director->IsGameRunning());
    }
};

// Plays two runs in one test. The first answers both dialogs. The second starts from an emptied
// world with the same preference file, so only what was stored can keep the dialogs away.
TEST_F(GameFlowTest, FirstStartAsksLegalThenConsentAndASecondStartAsksNothing) {
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    AcceptTheDialogs();
    EXPECT_TRUE(UserSettings::GetIsLegelAccepted());
    EXPECT_EQ(UserSettings::GetAdsConsent(), EAdsConsent::Declined);
    EXPECT_TRUE(IsOpen<StartView>());

    // The credits show the fonts' licence.
    Press<StartView>("ButtonCredits");
    ASSERT_TRUE(IsOpen<CreditsView>());
    auto* licence = Find<CreditsView>()->GetObject()->GetComponentInChildren<engine::Text>("TextLicence", true);
    EXPECT_NE(licence->GetText().find("Bitstream Vera"), std::string::npos);
    Press<CreditsView>("ButtonBack");
    EXPECT_FALSE(IsOpen<CreditsView>());

    // The next run of the game: a fresh world, the same preference file.
    engine::World::Instance().Reset();
    engine::Prefs::Instance().Open(m_Prefs);
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    // Half a second at 60 frames a second. A dialog opens some frames after the scene loads, so
    // checking at once would prove nothing about it staying closed.
    Step(30);
    EXPECT_FALSE(IsOpen<LegalView>());
    EXPECT_FALSE(IsOpen<AdsConsentView>());
    EXPECT_TRUE(IsOpen<StartView>());
}

// On a first start the terms and the ads consent cannot be skipped with the keys: each dialog has the focus as it
// opens, and no arrow sequence leaves it for the menu behind.
TEST_F(GameFlowTest, CreditsReadOnA43WindowScrollByWheelKeysAndDragAndCloseOnEscape) {
    // Puts the old window size back in its destructor. A failed ASSERT returns from the middle of
    // the test, and a plain call at the end would then be skipped and leave later tests with this
    // size. The current size is read here, before it is changed below.
    struct ScreenGuard {
        int w, h;
        ~ScreenGuard() { engine::Screen::SetSize(w, h); }
    } guard{engine::Screen::Width(), engine::Screen::Height()};
    // Changed before the scene loads, so the views are laid out for 4:3 from their first frame.
    engine::Screen::SetSize(1024, 768);
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    AcceptTheDialogs();
    Press<StartView>("ButtonCredits");
    Step();
    ASSERT_TRUE(IsOpen<CreditsView>());
    engine::SceneObject* licenceObject = Find<CreditsView>()->GetObject()->FindChild("Panel/TextLicence");
    ASSERT_NE(licenceObject, nullptr);
    auto* licence = licenceObject->GetComponent<engine::Text>();
    auto* scroller = licenceObject->GetComponent<engine::TextScroller>();
    ASSERT_TRUE(licence && scroller);
    // The font size is in canvas units, and the canvas scale turns it into screen pixels. A size
    // of 20 on a canvas scaled by 0.7 gives 14 pixels, which just passes.
    float pixels = float(licence->FontSize()) * licence->GetRectTransform()->RootCanvas()->ScaleFactor();
    EXPECT_GE(pixels, 14.0f) << "the licence is drawn too small to read";
    const engine::TextLayout& layout = licence->Layout();
    // The number of lines that fit in the box, as against the total in the text. It is also the
    // page size for the checks below, so it has to be smaller than the total for any scrolling to
    // happen.
    const int shown = layout.LineCount();
    ASSERT_GT(layout.TotalLineCount(), shown) << "the whole licence fits: nothing to scroll";

    engine::Input& input = engine::Input::Instance();
    auto key = [&](engine::EKey k) {
        input.InjectKey(k, true);
        Step();
        input.InjectKey(k, false);
        Step();
    };
    input.InjectMouseWheel(-1.0f); // a notch towards the player reads on
    Step();
    // One notch moves by the view's own constant, so the test still holds if the step is tuned, as
    // long as that many lines are left to scroll.
    EXPECT_EQ(scroller->FirstLine(), CreditsView::WHEEL_LINES);
    input.InjectMouseWheel(1.0f);
    Step();
    EXPECT_EQ(scroller->FirstLine(), 0);
    key(engine::EKey::Down);
    EXPECT_EQ(scroller->FirstLine(), 1);
    key(engine::EKey::Up);
    EXPECT_EQ(scroller->FirstLine(), 0);
    key(engine::EKey::PageDown);
    // A page is one line less than what is shown, so the last line read becomes the first one on
    // the next page. With 20 lines on show, the first line goes from 0 to 19.
    EXPECT_EQ(scroller->FirstLine(), shown - 1);
    auto* thumb = Find<CreditsView>()->GetObject()->FindChild("Panel/ScrollBar/Thumb");
    ASSERT_TRUE(thumb && thumb->ActiveInHierarchy()) << "the scroll bar shows there is more";
    EXPECT_NEAR(thumb->GetComponent<engine::RectTransform>()->AnchorMax().y,
                1.0f - float(shown - 1) / float(layout.TotalLineCount()), 1e-4f)
        << "the thumb follows the lines on show";
    key(engine::EKey::PageUp);
    EXPECT_EQ(scroller->FirstLine(), 0);

    // A finger pushing the text up shows what follows.
    engine::Rect box = licence->GetRectTransform()->CanvasBounds();
    // Starting in the middle leaves room for the drag: 40 % of the height further up ends at 90 %,
    // still inside the text box.
    engine::Vector2 middle(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    input.InjectTouchDown(0, middle);
    Step();
    input.InjectTouchMove(0, middle + engine::Vector2(0.0f, box.height * 0.4f));
    Step();
    input.InjectTouchUp(0);
    Step();
    // Only a lower bound, as the exact line depends on the line height and the box. It also leaves
    // the text well away from the top, which the last check of this test needs.
    EXPECT_GT(scroller->FirstLine(), 2);

    key(engine::EKey::Escape);
    EXPECT_FALSE(IsOpen<CreditsView>());
    EXPECT_TRUE(IsOpen<StartView>());
    Press<StartView>("ButtonCredits");
    Step();
    // The view was closed while scrolled down by the drag, so a 0 here can only come from a reset
    // when it opens. The scroller pointer is still good because closing the view does not destroy
    // it.
    EXPECT_EQ(scroller->FirstLine(), 0) << "the credits open at the top again";
}

// Tries the arrows from the dialog's own focus, then from a focus forced onto the menu behind, and
// last walks the proper way through both dialogs into the menu with the keys alone.
TEST_F(GameFlowTest, TheDialogsOfAFirstStartCannotBeSkippedWithTheKeys) {
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    ASSERT_TRUE(StepUntil([this] { return IsOpen<LegalView>(); }));
    engine::SceneObject* legal = Find<LegalView>()->GetObject();
    EXPECT_EQ(Selected(), "ButtonTermsOfUse") << "the dialog's first button has the focus";

    const std::pair<engine::EKey, const char*> arrows[] = {{engine::EKey::Up, "Up"},
                                                           {engine::EKey::Down, "Down"},
                                                           {engine::EKey::Left, "Left"},
                                                           {engine::EKey::Right, "Right"}};
    constexpr int LENGTH = 3;
    // Each number from 0 to 63 is one sequence of three arrows, read as base-4 digits from the
    // lowest up. 27 is 3 + 2*4 + 1*16, so it presses Right, Left, Down. The focus is not put back
    // between sequences, so each one starts where the last one ended.
    for (int sequence = 0; sequence < 4 * 4 * 4; ++sequence) {
        std::string pressed;
        for (int i = 0, code = sequence; i < LENGTH; ++i, code /= 4) {
            Key(arrows[code % 4].first);
            pressed += std::string(" ") + arrows[code % 4].second;
            // Looked at after every key and not only after the third, so a focus that leaves the
            // dialog and comes back is caught as well. The keys pressed so far go into the
            // message.
            engine::SceneObject* selected = engine::EventSystem::Current().SelectedObject();
            ASSERT_TRUE(selected && selected->IsDescendantOf(legal)) << "keys" << pressed << " selected " << Selected();
        }
    }
    // With the focus on Play, as a player who clicked it before, Down and Enter stay in the dialog; Escape does
    // not close it.
    Find<StartView>()->GetObject()->GetComponentInChildren<engine::Button>("ButtonStart", true)->Select();
    Key(engine::EKey::Down);
    EXPECT_TRUE(engine::EventSystem::Current().SelectedObject()->IsDescendantOf(legal)) << Selected();
    Key(engine::EKey::Escape);
    EXPECT_TRUE(IsOpen<LegalView>());
    EXPECT_FALSE(IsOpen<DifficultySelectionView>());
    EXPECT_FALSE(UserSettings::GetIsLegelAccepted());

    // Accepting with the keys works, and the consent dialog takes the focus.
    Find<LegalView>()->GetObject()->GetComponentInChildren<engine::Button>("ButtonAccept", true)->Select();
    Key(engine::EKey::Return);
    EXPECT_TRUE(UserSettings::GetIsLegelAccepted());
    ASSERT_TRUE(StepUntil([this] { return IsOpen<AdsConsentView>(); }));
    engine::SceneObject* consent = Find<AdsConsentView>()->GetObject();
    EXPECT_EQ(Selected(), "ButtonAccept");
    EXPECT_TRUE(engine::EventSystem::Current().SelectedObject()->IsDescendantOf(consent));
    // Down comes last on purpose: it leaves the focus on the reject button, and the Return further
    // down presses whatever has the focus. Another order could end on accept and store the
    // opposite answer.
    for (engine::EKey key : {engine::EKey::Up, engine::EKey::Left, engine::EKey::Right, engine::EKey::Down}) {
        Key(key);
        EXPECT_TRUE(engine::EventSystem::Current().SelectedObject()->IsDescendantOf(consent)) << Selected();
    }
    EXPECT_EQ(Selected(), "ButtonReject");
    Key(engine::EKey::Escape);
    EXPECT_TRUE(IsOpen<AdsConsentView>()) << "the consent needs an answer too";
    Key(engine::EKey::Return);
    EXPECT_EQ(UserSettings::GetAdsConsent(), EAdsConsent::Declined);
    Step(2);
    EXPECT_EQ(Selected(), "ButtonStart") << "back in the menu, the keys start on Play";
    Key(engine::EKey::Return);
    EXPECT_TRUE(IsOpen<DifficultySelectionView>());
}

// Escape and the gamepad's B go back one view in the menu: from the difficulty choice to the start, out of the
// credits; on the start view they do nothing.
TEST_F(GameFlowTest, EscapeGoesBackOneViewInTheMenu) {
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    AcceptTheDialogs();
    Press<StartView>("ButtonStart");
    ASSERT_TRUE(IsOpen<DifficultySelectionView>());
    Key(engine::EKey::Escape);
    EXPECT_FALSE(IsOpen<DifficultySelectionView>());
    EXPECT_TRUE(IsOpen<StartView>());
    Press<StartView>("ButtonStart");
    // Held for one frame and released in the next, the same rhythm Key uses for the keyboard.
    engine::Input::Instance().InjectPadButton(engine::EPadButton::B, true);
    Step();
    engine::Input::Instance().InjectPadButton(engine::EPadButton::B, false);
    Step();
    EXPECT_TRUE(IsOpen<StartView>()) << "the gamepad's B";
    EXPECT_FALSE(IsOpen<DifficultySelectionView>());

    Press<StartView>("ButtonCredits");
    ASSERT_TRUE(IsOpen<CreditsView>());
    EXPECT_EQ(Selected(), "ButtonBack") << "the credits have the focus";
    Key(engine::EKey::Escape);
    EXPECT_FALSE(IsOpen<CreditsView>());
    EXPECT_TRUE(IsOpen<StartView>());
    Key(engine::EKey::Escape);
    EXPECT_TRUE(IsOpen<StartView>());
    // Exactly one view is open, so Escape on the start view neither closed it nor opened another
    // on top.
    EXPECT_EQ(Find<Frontend>()->Opened().size(), 1u);
}

// The difficulty the player chose is the one the cards show and the one that is kept.
TEST_F(GameFlowTest, TheChosenDifficultyIsShownAndKept) {
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    AcceptTheDialogs();
    // Joins the names of all cards that are on, each followed by a space. Comparing the whole text
    // checks the other cards too: two cards on would give something like "Hard Normal ", and none
    // would give an empty text.
    auto cardsOn = [this] {
        std::string on;
        std::vector<DifficultyItem*> items;
        Find<DifficultySelectionView>()->GetObject()->GetComponentsInChildren(items, true);
        for (DifficultyItem* item : items)
            on += item->IsSelected() ? item->GetObject()->Name() + " " : "";
        return on;
    };
    // Each difficulty differs from the one before it, so a card left on from the previous round
    // would show up as a wrong one.
    const std::pair<EDifficulty, std::string> cases[] = {
        {EDifficulty::Hard, "Hard"}, {EDifficulty::Practice, "Practice"}, {EDifficulty::Normal, "Normal"}};
    for (auto [difficulty, card] : cases) {
        UserSettings::SetDifficulty(difficulty);
        Press<StartView>("ButtonStart");
        ASSERT_TRUE(IsOpen<DifficultySelectionView>());
        // Gives the freshly opened cards a few frames in which one of them could overwrite the
        // stored difficulty, which the next check rules out.
        Step(5);
        EXPECT_EQ(UserSettings::GetDifficulty(), difficulty) << "opening the choice keeps the stored one";
        EXPECT_EQ(cardsOn(), card + " ");
        EXPECT_EQ(Selected(), card) << "the keys start on the chosen card";
        Press<DifficultySelectionView>("ButtonBack");
        ASSERT_TRUE(IsOpen<StartView>());
    }
    // A card the player taps is stored, and the choice opens on it next time.
    Press<StartView>("ButtonStart");
    // The loop above ended on Normal, so a tap on Hard has to change the stored value to pass.
    auto* hard = Find<DifficultySelectionView>()->GetObject()->GetComponentInChildren<engine::Toggle>("Hard", true);
    ASSERT_NE(hard, nullptr);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(engine::UISystem::Instance().FindWidgetPoint(hard->GetObject()->Path(), point, why)) << why;
    engine::Input::Instance().InjectTap(point);
    Step(2);
    EXPECT_EQ(UserSettings::GetDifficulty(), EDifficulty::Hard);
    Press<DifficultySelectionView>("ButtonBack");
    Press<StartView>("ButtonStart");
    Step(5);
    EXPECT_EQ(cardsOn(), "Hard ");
    EXPECT_EQ(UserSettings::GetDifficulty(), EDifficulty::Hard);
}

TEST_F(GameFlowTest, AGameRunsFromTheMenuThroughCatchesToGameOverAndBack) {
    engine::LogCapture log; // the real scenes, records and texts load without a single complaint
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    // The stored count goes on from game to game, so the checks below compare against this start
    // value, while the director counts the attempts of this game from 1.
    int attemptsBefore = UserSettings::GetAttempts();

    UserSettings::SetDifficulty(EDifficulty::Normal);
    Press<StartView>("ButtonStart");
    Press<DifficultySelectionView>("ButtonStart");
    // The start is driven by hand here and not with StartGame, which returns only once the game
    // runs. This test looks at the loading screen and the start view before that.
    LoadingScreen* loading = LoadingScreen::Find();
    ASSERT_NE(loading, nullptr);
    Step(2);
    auto* progress = loading->GetObject()->GetComponentInChildren<engine::Text>("TextProgress", true);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetText(), "00 %") << "every load starts at 00 %";
    ASSERT_TRUE(StepUntil([loading] { return !loading->IsLoading(); }, 100000));
    // The message bus belongs to the level: it is there once the level has loaded and gone again
    // in the menu, as checked at the end.
    EXPECT_EQ(Messages::Exists(), true);

    GameplayDirector* director = Find<GameplayDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(IsOpen<GameplayStartView>());
    EXPECT_FALSE(director->IsGameRunning());
    Step(59); // the start view stays for 1 s
    EXPECT_FALSE(director->IsGameRunning());
    EXPECT_EQ(director->PlayTime(), 0.0f);
    ASSERT_TRUE(StepUntil([director] { return director->IsGameRunning(); }, 3));
    // The start overlay fades out over half a second once the game runs.
    auto* startGroup = Find<GameplayStartView>()->GetObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(startGroup, nullptr);
    EXPECT_TRUE(IsOpen<GameplayStartView>());
    // Half a second is 30 frames. After 15 the overlay is about half gone, so its alpha should be
    // near 0.5, and the wide bounds allow for a frame more or less. The 16 after that take it past
    // the end, and the view closes.
    Step(15);
    EXPECT_GT(startGroup->Alpha(), 0.3f);
    EXPECT_LT(startGroup->Alpha(), 0.7f);
    EXPECT_TRUE(IsOpen<GameplayStartView>());
    Step(16);
    EXPECT_FALSE(IsOpen<GameplayStartView>());
    EXPECT_EQ(UserSettings::GetAttempts(), attemptsBefore + 1);
    EXPECT_EQ(director->Attempt(), 1);
    EXPECT_FALSE(director->Enemies().empty()) << "Normal places guards";
    ASSERT_NE(director->GetPlayer(), nullptr);
    EXPECT_TRUE(director->GetPlayer()->GetObject()->ActiveInHierarchy());
    int lives = director->Lives();

    // A catch: busted for 2.5 s, one life and one attempt counted, then the respawn fade.
    Catch(director);
    EXPECT_TRUE(IsOpen<BustedView>());
    // 2.5 s are 150 frames. After 149 the life is still there, and two more take it past the end,
    // so the life is lost when the busted view closes and not at the catch.
    Step(149);
    EXPECT_EQ(director->Lives(), lives);
    Step(2);
    EXPECT_FALSE(IsOpen<BustedView>());
    EXPECT_EQ(director->Lives(), lives - 1);
    EXPECT_EQ(director->Attempt(), 2);
    EXPECT_EQ(UserSettings::GetAttempts(), attemptsBefore + 2);
    EXPECT_TRUE(IsOpen<RespawnView>());
    float playTime = director->PlayTime();
    ASSERT_TRUE(StepUntil([director] { return director->IsGameRunning(); }, 200));
    EXPECT_EQ(director->PlayTime(), playTime) << "no play time during the busted sequence and the fade";

    // Paused: play time stands still.
    director->Pause(true);
    // While paused the time must not move at all, hence the exact comparison. Afterwards 30 frames
    // add 0.5 s, with 0.02 s of slack, a little over one frame.
    Step(30);
    EXPECT_EQ(director->PlayTime(), playTime);
    director->Pause(false);
    Step(30);
    EXPECT_NEAR(director->PlayTime(), playTime + 0.5f, 0.02f);

    // The last lives: game over, and leaving it goes back to the menu as a game over.
    while (director->Lives() > 1) {
        Catch(director);
        ASSERT_TRUE(StepUntil([director] { return director->IsGameRunning(); }, 400));
    }
    Catch(director);
    ASSERT_TRUE(StepUntil([this] { return IsOpen<GameOverView>(); }, 200));
    Step(10);
    EXPECT_FALSE(director->IsGameRunning());
    // Set to true first, so that a false after leaving shows that the game over cleared it and not
    // that it was never set.
    RateUsManager::SetCheckRateUsState(true);
    Press<GameOverView>("ButtonExit");
    Step();
    EXPECT_FALSE(RateUsManager::CheckRateUsState()) << "a game over clears the rate-us check";
    ASSERT_TRUE(StepUntil([] { return engine::World::Instance().FindScene("StartScene") != nullptr; }, 100000));
    ASSERT_TRUE(StepUntil([loading] { return !loading->IsLoading(); }, 100000));
    EXPECT_EQ(engine::World::Instance().FindScene("Merrowby"), nullptr);
    EXPECT_FALSE(Messages::Exists()) << "the menu has no message bus";
    EXPECT_TRUE(IsOpen<StartView>());
    EXPECT_EQ(log.Lines(), std::vector<std::string>());
}

TEST_F(GameFlowTest, SuccessThroughTheExitAndPracticeWithoutGuards) {
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    GameplayDirector* director = StartGame(EDifficulty::Practice);
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->Enemies().empty()) << "Practice places no guards";
    EXPECT_FALSE(director->CanFinishGame()) << "the exit waits for the wishes";
    FulfilEnoughWishes(director);
    EXPECT_TRUE(director->CanFinishGame());
    // Practice has no guards to do this, so the catch is made directly. It runs the respawn, which
    // could place guards if it ignored the difficulty.
    Catch(director);
    ASSERT_TRUE(StepUntil([director] { return director->IsGameRunning(); }, 400));
    EXPECT_TRUE(director->Enemies().empty()) << "nor after a respawn";

    // Ends the game directly instead of walking to the gate. The success view has to be open
    // straight after the call, with no frame in between.
    director->FinishGame(nullptr);
    EXPECT_FALSE(director->IsGameRunning());
    ASSERT_TRUE(IsOpen<GameSuccessView>());
    auto* time = Find<GameSuccessView>()->GetObject()->GetComponentInChildren<engine::Text>("TextPlayTime", true);
    EXPECT_NE(time->GetText().find("mins"), std::string::npos);
    Press<GameSuccessView>("Button");
    Step();
    // The opposite of the game over: leaving a success in this way sets the check.
    EXPECT_TRUE(RateUsManager::CheckRateUsState());
    ASSERT_TRUE(StepUntil([] { return engine::World::Instance().FindScene("StartScene") != nullptr; }, 100000));
}

TEST_F(GameFlowTest, PursuitIsCheckedEveryQuarterSecondAndEveryThreeSecondsDuringAChase) {
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    GameplayDirector* director = StartGame(EDifficulty::Hard);
    ASSERT_NE(director, nullptr);
    ASSERT_FALSE(director->Enemies().empty());
    Step(30);
    // The player steps into the main street 10 m in front of a guard looking down it, which starts to chase it.
    Enemy* guard = director->Enemies().back();
    // The two points differ only in z, 6 against -4, so the guard stands 10 m away and, turned
    // along street - post, looks straight at the player.
    const engine::Vector3 post(0.0f, 0.0f, 6.0f), street(0.0f, 0.0f, -4.0f);
    guard->NavAgent()->Warp(post);
    guard->GetTransform().SetPositionAndRotation(post, engine::Math::LookRotation(street - post));
    Player* player = director->GetPlayer();
    const engine::Vector3 start = player->Position();
    player->GetTransform().SetPosition(street);
    int frames = 0;
    while (!director->IsPursuit() && frames < 100) {
        Step();
        ++frames;
    }
    // A quarter of a second is 15 frames. The bound leaves two more for the frame in which the
    // check falls and the one in which the guard notices.
    EXPECT_LE(frames, 17) << "noticed within 0.25 s plus a frame";
    Step(2);
    // Back at the start and forgotten by every guard: the chase is over.
    player->GetTransform().SetPosition(start);
    // Senses, facts and targets are all cleared, for every guard. What a guard still remembered in
    // one of them could keep the chase going after the player has gone, and the count below would
    // then measure that memory and not the interval between checks.
    for (Enemy* guard : director->Enemies()) {
        guard->Sensors()->Clean();
        guard->Facts()->Clean();
        guard->Targets()->Clean();
    }
    frames = 0;
    while (director->IsPursuit() && frames < 400) {
        Step();
        ++frames;
    }
    // Three seconds are 180 frames, and about two of them passed before the player was moved back.
    // The lower bound shows that the quarter-second check is not used during a chase, as that
    // would end it after some 15 frames.
    EXPECT_GE(frames, 170) << "a chase is checked again only after 3 s";
    EXPECT_LE(frames, 182);
}

TEST_F(GameFlowTest, PlayerSpeakMessagesFollowOneAnotherFromTheStartOfTheGame) {
    // Records the text IDs in the order they arrive, so one comparison covers the order, repeats
    // and extras. Payloads of another type are passed over.
    struct Listener : engine::Component {
        std::vector<int> heard;
        void On(const MessageArg&, const MessageArg& payload) {
            if (const auto* m = payload.As<MessageSettings>()) heard.push_back(m->TextID);
        }
    };
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    GameplayDirector* director = StartGame(EDifficulty::Practice);
    ASSERT_NE(director, nullptr);
    Listener listener;
    // Subscribed only after StartGame, because the menu has no message bus.
    Messages::Subscribe(MessageID::Game::Message, &listener, &Listener::On);
    const auto& messages = director->GetGameSettings()->Messages;
    ASSERT_GE(messages.size(), 2u);
    // Steps to two frames before the message is due, then to two frames after it. A delay of 5 s
    // gives 298 frames without a message and the first one by frame 302.
    Step(int(messages[0].Delay * 60.0f) - 2);
    EXPECT_TRUE(listener.heard.empty()) << "the first is due its delay after the game started";
    Step(4);
    ASSERT_EQ(listener.heard, (std::vector<int>{messages[0].TextID}));
    // The second delay counts from the first message and not from the start of the game, so only
    // that delay is stepped here.
    Step(int(messages[1].Delay * 60.0f) + 2);
    EXPECT_EQ(listener.heard, (std::vector<int>{messages[0].TextID, messages[1].TextID}));
    // The listener lives on the stack and the bus was given its address, so it has to be taken off
    // before the test body ends.
    Messages::Unsubscribe(MessageID::Game::Message, &listener, &Listener::On);
}

TEST_F(GameFlowTest, LoadingTwiceLoadsOnceAndTheLevelOpensDirectly) {
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    LoadingScreen* loading = LoadingScreen::Find();
    ASSERT_NE(loading, nullptr);
    loading->LoadScene("Merrowby");
    // Asked for while the first load is still running, this request is dropped and not queued: in
    // the end the level is there and the start scene is not.
    loading->LoadScene("StartScene");
    ASSERT_TRUE(StepUntil([loading] { return !loading->IsLoading(); }, 100000));
    EXPECT_NE(engine::World::Instance().FindScene("Merrowby"), nullptr);
    EXPECT_EQ(engine::World::Instance().FindScene("StartScene"), nullptr);
    EXPECT_EQ(Find<HUDFrameStats>(), nullptr) << "a player's game shows no frame counter";

    // The development start: the level first, with its own loading screen kept hidden.
    engine::World::Instance().Reset();
    // The bus was made for the level loaded above and is not part of the world, so resetting the
    // world is not enough to start afresh.
    Messages::Deinitialize();
    engine::SceneManager::LoadScene("Merrowby");
    GameplayDirector* director = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Looked up again on every frame, since the director does not exist until the level is
            // in the world. The variable is captured by reference and so holds the result for the
            // checks below.
            director = Find<GameplayDirector>();
            return director && director->IsGameRunning();
        },
        100000));
    // Nobody went through the difficulty choice on this path, so starting the level directly has
    // set the difficulty itself.
    EXPECT_EQ(UserSettings::GetDifficulty(), EDifficulty::DEBUG);
    // The developer sees what the frames and the load cost.
    HUDFrameStats* counter = Find<HUDFrameStats>();
    ASSERT_NE(counter, nullptr);
    // Steps through one whole refresh interval. The extra frame makes up for the division being
    // cut to a whole number: an interval of 0.5 s at 60 frames a second would give 30 + 1.
    Step(int(HUDFrameStats::REFRESH_INTERVAL / DT) + 1);
    const std::string& figures = counter->Label()->GetText();
    EXPECT_NE(figures.find("frames, ms: median / 95% / 99% / max"), std::string::npos) << figures;
    EXPECT_NE(figures.find("draw calls"), std::string::npos) << figures;
    EXPECT_NE(figures.find("fixed waits"), std::string::npos) << figures;
    EXPECT_NE(figures.find("peak memory"), std::string::npos) << figures;
}

TEST_F(GameFlowTest, ALevelThatNeverGetsReadyKeepsTheLoadingScreenUp) {
    std::vector<std::string> roots = engine::Assets::Roots();
    // Holds a copy of the roots and puts them back on every way out, including a failed ASSERT, so
    // later tests do not see the fixture scenes.
    ScopedRestore restoreRoots([roots] { engine::Assets::SetRoots(roots); });
    std::vector<std::string> withFixtures = roots;
    // The fixtures' folder is added to the usual roots and does not replace them, because the
    // start scene and its texts are needed as well.
    withFixtures.insert(withFixtures.begin(), MERROWBY_FIXTURES_DIR);
    engine::Assets::SetRoots(withFixtures);
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    LoadingScreen* loading = LoadingScreen::Find();
    loading->LoadScene("NeverReady");
    ASSERT_TRUE(StepUntil([] { return engine::World::Instance().FindScene("NeverReady") != nullptr; }, 100000));
    // Ten more seconds after the scene is in the world: it has loaded, and only the service that
    // never gets ready holds it back.
    Step(600);
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_NE(engine::World::Instance().FindScene("NeverReady"), nullptr);
    EXPECT_FALSE(engine::World::Instance().FindComponent<NeverReadyService>()->started);
}

TEST_F(GameFlowTest, BrokenLevelsAndDataGiveOneClearLineAndNoCrash) {
    std::vector<std::string> roots = engine::Assets::Roots();
    ScopedRestore restoreRoots([roots] { engine::Assets::SetRoots(roots); });
    std::vector<std::string> withFixtures = roots;
    withFixtures.insert(withFixtures.begin(), MERROWBY_FIXTURES_DIR);
    engine::Assets::SetRoots(withFixtures);
    engine::SceneManager::LoadScene("StartScene");
    AcceptTheDialogs();
    LoadingScreen* loading = LoadingScreen::Find();

    // A case names the scene to load, the difficulty stored before it, the one log line expected,
    // and whether the load stops there with the loading screen up. The order matters: the level
    // that stays loading comes first, so the restart in the loop is used, and the real level comes
    // last, because the checks after the loop read its director.
    struct Case {
        const char* scene;
        int storedDifficulty;
        const char* line;
        bool staysLoading;
    } cases[] = {
        {"NoSceneRoot", 2, "The scene \"NoSceneRoot\" has no root \"scene\" with a scene driver", true},
        {"NoSpawnPoints", 2, "The level has no player spawn point", false},
        {"Merrowby", 7, "No difficulty record for difficulty 7; playing 2", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line is counted only for the case that caused it.
        engine::LogCapture log;
        // Written as a plain number into the preferences, which lets a case store a value such as
        // 7 that has no difficulty record.
        engine::Prefs::Instance().SetInt(UserSettings::DIFFICULTY, c.storedDifficulty);
        if (loading->IsLoading()) {
            // The previous case left the loading screen up: start over as a new run would.
            engine::World::Instance().Reset();
            Messages::Deinitialize();
            engine::SceneManager::LoadScene("StartScene");
            Step(5);
            // The old loading screen went with the world, so the pointer has to be fetched again
            // before it is used. The dialogs need no answer this time, as the first run stored it.
            loading = LoadingScreen::Find();
        }
        loading->LoadScene(c.scene);
        // Until the level is started, or a while after a broken one stopped its load.
        StepUntil([&] { return c.staysLoading ? log.Count(c.line) > 0 : !loading->IsLoading(); }, 100000);
        // One more second after the line appeared or the load ended, so that a complaint repeated
        // every frame would push the count above 1.
        Step(60);
        EXPECT_EQ(log.Count(c.line), 1u) << c.scene;
        EXPECT_EQ(loading->IsLoading(), c.staysLoading) << c.scene;
    }
    GameplayDirector* director = Find<GameplayDirector>();
    ASSERT_NE(director, nullptr);
    // The last case stored 7, so Normal can only come from the fallback that its log line reports
    // as 2.
    EXPECT_EQ(director->Difficulty()->Type, EDifficulty::Normal) << "the level's own difficulty";
}

} // namespace
