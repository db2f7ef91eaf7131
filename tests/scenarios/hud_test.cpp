// The HUD over the real level on a touch screen: the use and take buttons come and go with what the player's
// scanners offer and a finger on them uses and takes; the wish counter counts a taken gift; the hearts follow a
// catch, and the HUD gives the screen to the busted and respawn views. Pictures of the running game show the
// status and the buttons where a player looks for them, on a desktop window and on phones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "ai/InteractiveObjectSensor.h"
#include "ai/PickupSensor.h"
#include "core/InventoryItemSettings.h"
#include "core/ItemSettings.h"
#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/Wish.h"
#include "gui/EventButton.h"
#include "gui/Frontend.h"
#include "gui/HUDHintControl.h"
#include "gui/HUDHintItem.h"
#include "gui/HUDInteractionControl.h"
#include "gui/HUDJoystickControl.h"
#include "gui/HUDLifeItem.h"
#include "gui/HUDLivesControl.h"
#include "gui/HUDPickupControl.h"
#include "gui/HUDWishCounterControl.h"
#include "gui/HUDWishListControl.h"
#include "gui/InGameScreen.h"
#include "gui/InventoryControl.h"
#include "gui/WishListItemControl.h"
#include "gui/views/BustedView.h"
#include "gui/views/PauseView.h"
#include "gui/views/RespawnView.h"
#include "player/Player.h"
#include "support/GameRun.h"
#include "support/LevelFixture.h"
#include "support/TestTemp.h"
#include "world/InteractiveObject.h"
#include "world/OpenableInteractiveObject.h"
#include "world/Pickup.h"

namespace {

// Plays the running level through injected touches and keys and compares what the HUD shows with
// what the player, the sensors and the director hold. A test places the player or a pickup, steps
// some frames so that the scanners and the HUD catch up, acts, and reads the controls again. SetUp
// chooses touch or keys and seeds the random numbers before the level starts, so each test begins
// from the same game. HUDKeysTest reuses all of this with keyboard and mouse. The picture test at
// the end needs none of it: it runs the game separately and reads pixels from the screenshot.
class HUDTest : public LevelTest {
protected:
    // The same game every time: its wish list holds a gift that needs a tool.
    static constexpr uint32_t SEED = 1;

    // Touch controls, as on a phone; the keys' own tests play with keyboard and mouse.
    virtual bool Touch() const { return true; }

    // Touch() is virtual and is asked here, not in a constructor, so the answer of a derived
    // fixture counts. The final ASSERTs let the tests use both controls and their buttons without
    // checks of their own.
    void SetUp() override {
        LevelTest::SetUp();
        engine::Device::SetTouchControlsForced(Touch());
        engine::Random::Seed(SEED);
        StartLevel(EDifficulty::DEBUG, true);
        m_Screen = engine::World::Instance().FindComponent<InGameScreen>(true);
        ASSERT_NE(m_Screen, nullptr);
        ASSERT_TRUE(m_Screen->InteractionControl() && m_Screen->InteractionControl()->Button());
        ASSERT_TRUE(m_Screen->PickupControl() && m_Screen->PickupControl()->Button());
    }
    // The forced setting belongs to Device and not to the level, so it would outlast the level and
    // reach the next test if it were not switched off here.
    void TearDown() override {
        LevelTest::TearDown();
        engine::Device::SetTouchControlsForced(false);
    }
    // Gives null when the group, the door or its component is missing, so the caller has to check
    // the result.
    OpenableInteractiveObject* Door(const char* name) {
        engine::SceneObject* objects = m_Director->GetObject()->FindDescendant("InteractiveObjects", true);
        engine::SceneObject* o = objects ? objects->FindChild(name) : nullptr;
        return o ? o->GetComponent<OpenableInteractiveObject>() : nullptr;
    }
    // Put there, and given the time for the scanners to look.
    void StandAt(engine::Vector3 position, float yaw) {
        PutPlayerAt(position, yaw);
        Step(17);
    }
    // Held up just in front of the player's eyes, where the scanner offers it.
    void HoldUp(Pickup* pickup) {
        // The pickup goes 1 m towards -z whatever way the player faces, so the player must stand
        // with a yaw of 180 degrees for it to be in view. The callers see to that with StandAt
        // first.
        engine::Vector3 eye = m_Player->GetCamera()->GetObject()->GetTransform().Position();
        pickup->SetPosition({eye.x, eye.y - 0.3f, eye.z - 1.0f});
        Step(20);
    }
    // A gift that needs a tool, held up where the scanner offers it (where the level put them varies by game).
    Pickup* OfferedGiftThatNeedsATool() {
        // Tries the level's pickups one after another and returns the first that the take control
        // really offers, or null if none is. Each try costs 20 frames of game time.
        for (Pickup* pickup : m_Director->Pickups()) {
            // Passes over pickups without settings, those that need no tool and those that cannot
            // be taken now, since none of them can show a refusal for want of a tool.
            if (!pickup->Settings() || pickup->Settings()->RequiredItems.empty() || !pickup->CanTake()) continue;
            HoldUp(pickup);
            if (m_Screen->PickupControl()->CurrentPickup() == pickup) return pickup;
        }
        return nullptr;
    }
    // Asks for the whole hierarchy, so a button that is itself switched on counts as hidden while
    // a parent is off.
    static bool Shown(EventButton* button) { return button->GetObject()->ActiveInHierarchy(); }
    // A finger on the middle of a button, as a player taps it.
    void Tap(EventButton* button) {
        // Aims at the centre of the button's current bounds: a button at (20, 10) that is 100 wide
        // and 40 high is tapped at (70, 30). The button has to be laid out and shown by then, so
        // the bounds are read at each tap.
        engine::Rect r = button->GetObject()->GetComponent<engine::RectTransform>()->CanvasBounds();
        engine::Input::Instance().InjectTap(engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
        Step(3);
    }
    // A missing text gives a string that equals no number, so the comparison fails and names the
    // text instead of reading through a null pointer.
    static std::string TextOf(HUDWishCounterControl* counter, const char* name) {
        auto* text = counter->GetObject()->GetComponentInChildren<engine::Text>(name, true);
        return text ? std::string(text->GetText()) : "(missing " + std::string(name) + ")";
    }

    // Found anew by SetUp for each test, because it belongs to the level that SetUp started.
    InGameScreen* m_Screen = nullptr;
};

// Checks the chain link by link, from the player's sensor to the control, its button and the door,
// so a failure shows where it breaks. Turning away at the end must undo the offer.
TEST_F(HUDTest, TheUseButtonComesWithTheDoorInViewAndATapOnItOpensTheDoor) {
    OpenableInteractiveObject* door = Door("StoreHallDoor");
    ASSERT_NE(door, nullptr);
    EventButton* use = m_Screen->InteractionControl()->Button();
    EXPECT_FALSE(Shown(use)) << "nothing offered at the start";

    StandAt({-14.8f, 0.05f, 9.0f}, -90.0f); // on the square, facing the store's hall door
    ASSERT_EQ(m_Player->GetObject()->GetComponent<InteractiveObjectSensor>()->ActiveInteraction(), door);
    EXPECT_TRUE(Shown(use));
    EXPECT_EQ(m_Screen->InteractionControl()->Interaction(), door);
    EXPECT_FALSE(Shown(m_Screen->PickupControl()->Button())) << "no pickup in view";

    Tap(use);
    // The tap only starts the use, so the door has another half second to open.
    Step(30);
    EXPECT_TRUE(door->IsOpen()) << "the tap used the door";

    StandAt({-14.8f, 0.05f, 9.0f}, 90.0f); // turned away
    EXPECT_FALSE(Shown(use));
    EXPECT_EQ(m_Screen->InteractionControl()->Interaction(), nullptr);
}

// The gift is picked from the player's own wish list, since only a wished item raises the counter.
// Its tools are handed over first, so that the tap is not refused.
TEST_F(HUDTest, TheTakeButtonComesWithAGiftInViewAndATapTakesItAndCountsTheWish) {
    HUDWishCounterControl* counter = m_Screen->WishCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(TextOf(counter, "TextCurrent"), "0");
    EXPECT_EQ(TextOf(counter, "TextMax"), std::to_string(m_Director->MinWishesToFulfill()));
    ASSERT_GT(m_Director->MinWishesToFulfill(), 0);

    const std::vector<Wish>& wishes = m_Player->RemainingWishes();
    ASSERT_FALSE(wishes.empty());
    // The item's pointer is kept on its own, because wishes is a reference to the player's list
    // and may change once the gift is taken.
    const ItemSettings* wished = wishes.front().Item;
    Pickup* gift = nullptr;
    for (Pickup* pickup : m_Director->Pickups()) {
        // The first pickup whose settings are the very object that the wish points to; the check
        // for null keeps later ones from replacing it.
        if (!gift && pickup->Settings() == wished) gift = pickup;
    }
    ASSERT_NE(gift, nullptr) << wished->ID() << " lies in the level";
    for (const std::string& tool : wished->RequiredItems)
        m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(tool));

    StandAt({-14.8f, 0.05f, 9.0f}, 180.0f); // on the square, facing south
    EventButton* take = m_Screen->PickupControl()->Button();
    EXPECT_FALSE(Shown(take));
    HoldUp(gift);
    ASSERT_EQ(m_Player->GetObject()->GetComponent<PickupSensor>()->ActivePickup(), gift);
    EXPECT_TRUE(Shown(take));
    EXPECT_EQ(m_Screen->PickupControl()->CurrentPickup(), gift);

    Tap(take);
    EXPECT_EQ(m_Player->WishesFulfilled(), 1) << "the tap took the gift";
    EXPECT_EQ(TextOf(counter, "TextCurrent"), "1");
    // Compared with the director's own answer, so the check holds whether or not one wish is
    // enough to finish the game.
    EXPECT_EQ(counter->IsFinished(), m_Director->CanFinishGame());
    // 150 frames are 2.5 s, time for the taken gift to go and for the scanner to stop offering it.
    Step(150);
    EXPECT_FALSE(Shown(take)) << "taken and gone";
}

// Reads the hearts before the catch, lets the busted sequence hide the HUD, and reads them again
// after the respawn. The hearts cannot be counted during the sequence, because they are not shown
// then.
TEST_F(HUDTest, TheHeartsFollowACatchAndTheHUDMakesWayForTheBustedView) {
    HUDLivesControl* lives = m_Screen->LivesControl();
    ASSERT_NE(lives, nullptr);
    // Counts the hearts that are on the screen and full.
    auto filled = [lives] {
        int n = 0;
        for (HUDLifeItem* life : lives->Lives())
            n += life->GetObject()->ActiveInHierarchy() && life->IsFilled();
        return n;
    };
    // Counts the hearts that are switched on themselves, full or not, which gives the number of
    // places for lives.
    auto visible = [lives] {
        int n = 0;
        for (HUDLifeItem* life : lives->Lives())
            n += life->GetObject()->ActiveSelf();
        return n;
    };
    int before = m_Director->Lives();
    // With at least two lives the catch leaves one over, so the game goes on to a respawn and does
    // not end.
    ASSERT_GE(before, 2);
    EXPECT_EQ(visible(), m_Director->MaxLives()) << "one heart per life a game can give";
    EXPECT_EQ(filled(), before);

    StandAt({-14.8f, 0.05f, 9.0f}, -90.0f);
    ASSERT_TRUE(Shown(m_Screen->InteractionControl()->Button()));
    // The catch is called directly with no guard, which spares the test a chase.
    m_Player->Catch(nullptr);
    Step();
    EXPECT_FALSE(lives->GetObject()->ActiveInHierarchy()) << "the busted view has the screen";
    EXPECT_FALSE(m_Screen->WishCounter()->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(Shown(m_Screen->InteractionControl()->Button()));

    bool respawned = false;
    // The limit of 2000 frames, about 33 s, makes a respawn that never comes fail the test instead
    // of hanging it.
    for (int i = 0; i < 2000 && !respawned; ++i) {
        Step();
        respawned = m_Director->IsGameRunning();
    }
    ASSERT_TRUE(respawned);
    EXPECT_EQ(m_Director->Lives(), before - 1);
    EXPECT_TRUE(lives->GetObject()->ActiveInHierarchy()) << "back with the respawn";
    EXPECT_TRUE(m_Screen->WishCounter()->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(filled(), before - 1);
}

TEST_F(HUDTest, EveryControlLiesOnTheScreenAndNoTwoOverlapFromFourThreeToTwentyOneNine) {
    // The size is kept and put back at the end, because the screen's size is shared and later code
    // would otherwise see the last one tried.
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    engine::SceneObject* screen = m_Screen->GetObject();
    // Everything a game can show at once: the buttons, the status, the message line and the quick info.
    const char* paths[] = {"HUDInteraction/ButtonUse",
                           "HUDPickup/ButtonTake",
                           "HUDHide",
                           "HUDDrop",
                           "HUDPause",
                           "HUDLives",
                           "HUDWishCounter",
                           "HUDCoinCounter",
                           "Boosts",
                           "HUDMessage",
                           "HUDQuickInfo",
                           "HUDInteraction/ItemInfo",
                           "HUDPickup/ItemInfo"};
    std::vector<engine::SceneObject*> widgets;
    for (const char* path : paths) {
        engine::SceneObject* o = screen->FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        // Switches on the widget and each parent up to the screen, since a widget under a
        // switched-off parent would not be shown or laid out.
        for (engine::SceneObject* p = o; p && p != screen; p = p->Parent())
            p->SetActive(true);
        widgets.push_back(o);
    }
    struct Size {
        int W, H;
    };
    // The aspect ratios run from 1024 / 768 = 1.33 to 2520 / 1080 = 2.33.
    for (Size size : {Size{1024, 768}, Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}, Size{2520, 1080}}) {
        engine::Screen::SetSize(size.W, size.H);
        // One frame lets the layout follow the new size before the bounds are read.
        Step();
        std::vector<engine::Rect> rects;
        for (engine::SceneObject* o : widgets) {
            engine::Rect r = o->GetComponent<engine::RectTransform>()->CanvasBounds();
            std::string where = std::to_string(size.W) + "x" + std::to_string(size.H) + ": " + o->Path();
            EXPECT_GE(r.x, 0.0f) << where;
            EXPECT_GE(r.y, 0.0f) << where;
            EXPECT_LE(r.x + r.width, float(size.W)) << where;
            EXPECT_LE(r.y + r.height, float(size.H)) << where;
            // Compares each widget with those before it in the list, so each pair is tested once:
            // 13 widgets give 78 pairs per size. The rectangles are stored in the widgets' order,
            // which is why k finds the other widget's path as well.
            for (size_t k = 0; k < rects.size(); ++k) {
                const engine::Rect& q = rects[k];
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching edges are allowed: one that ends at x = 100 and one that starts at x =
                // 100 do not overlap.
                bool apart =
                    r.x >= q.x + q.width || q.x >= r.x + r.width || r.y >= q.y + q.height || q.y >= r.y + r.height;
                EXPECT_TRUE(apart) << where << " overlaps " << widgets[k]->Path();
            }
            rects.push_back(r);
        }
    }
    engine::Screen::SetSize(width, height);
}

// Holds a finger on the button for half the machine's time and compares the ring with that share.
// Letting go early must clear both the ring and the machine's own progress.
TEST_F(HUDTest, HoldingTheUseButtonFillsTheRingWithTheShareOfTheHoldAndLettingGoEmptiesIt) {
    engine::SceneObject* objects = m_Director->GetObject()->FindDescendant("InteractiveObjects", true);
    engine::SceneObject* o = objects ? objects->FindDescendant("WrappingMachine", true) : nullptr;
    auto* machine = o ? o->GetComponentInChildren<InteractiveObject>(true) : nullptr;
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(machine->IsProgressiveActivation());
    HUDInteractionControl* use = m_Screen->InteractionControl();
    ASSERT_NE(use->ActivationProgress(), nullptr);
    // The machine is given to the control directly, so the player need not stand at it. The frame
    // after it brings the button up before its bounds are read.
    use->Show(machine, m_Player);
    Step();
    engine::Rect r = use->Button()->GetObject()->GetComponent<engine::RectTransform>()->CanvasBounds();
    engine::Vector2 middle(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    engine::Input& input = engine::Input::Instance();
    input.InjectTouchDown(0, middle);
    // Half the hold turned into frames: a hold of 2 s gives 2 * 0.5 * 60 = 60. The cast drops a
    // part of a frame, which the tolerance of 0.05 below covers.
    Step(int(machine->ActivationDuration() * 0.5f * 60.0f));
    EXPECT_TRUE(use->ActivationProgress()->GetObject()->ActiveInHierarchy());
    EXPECT_NEAR(use->ActivationProgress()->FillAmount(), 0.5f, 0.05f) << "half the hold, half the ring";
    input.InjectTouchUp(0);
    Step();
    // The ring may be hidden or still shown with almost nothing filled; only a visible ring with a
    // real share left fails.
    EXPECT_FALSE(use->ActivationProgress()->GetObject()->ActiveSelf() &&
                 use->ActivationProgress()->FillAmount() > 0.05f)
        << "let go: the ring is empty";
    // The machine must forget the half hold too, or the next press would go on from there.
    EXPECT_FLOAT_EQ(machine->ActivationProgress(), 0.0f);
}

TEST_F(HUDTest, ATapOnTheWishCounterOpensThePauseViewAndRetiresItsPointerForGood) {
    HUDWishCounterControl* counter = m_Screen->WishCounter();
    // The test needs settings in which the counter was never tapped, because the pointer is shown
    // only until then.
    ASSERT_FALSE(UserSettings::GetIsInventoryTutorialDone());
    EXPECT_TRUE(counter->IsTutorialShown()) << "the pointer beckons until the first tap";
    engine::Rect r = counter->GetObject()->GetComponent<engine::RectTransform>()->CanvasBounds();
    engine::Input::Instance().InjectTap(engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    Step(3);
    EXPECT_NE(dynamic_cast<PauseView*>(m_Screen->GetFrontend()->TopView()), nullptr);
    // The flag is kept in the user settings, which is what retires the pointer for later games and
    // not just for this screen.
    EXPECT_TRUE(UserSettings::GetIsInventoryTutorialDone());
    EXPECT_FALSE(counter->IsTutorialShown());
}

// Takes one wished gift and opens the pause view twice, reading the list each time. The wish is
// read before the take, as it leaves the remaining wishes afterwards.
TEST_F(HUDTest, AFulfilledWishIsTickedAtTheEndOfTheListEachTimeThePauseViewOpensWithoutDuplicates) {
    Frontend* frontend = m_Screen->GetFrontend();
    auto* list = m_Screen->GetObject()->GetComponentInChildren<HUDWishListControl>(true);
    ASSERT_NE(list, nullptr);
    const ItemSettings* wished = m_Player->RemainingWishes().front().Item;
    Pickup* gift = nullptr;
    for (Pickup* pickup : m_Director->Pickups()) {
        if (!gift && pickup->Settings() == wished) gift = pickup;
    }
    ASSERT_NE(gift, nullptr);
    for (const std::string& tool : wished->RequiredItems)
        m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(tool));
    StandAt({-14.8f, 0.05f, 9.0f}, 180.0f);
    HoldUp(gift);
    // The player takes the gift by a direct call; the way through the button has its own test.
    ASSERT_TRUE(m_Player->TakeItem(gift));
    Step(5);
    // The second opening is the one that would show duplicates, if the list were filled again on
    // top of the old pictures.
    for (int open = 0; open < 2; ++open) {
        frontend->Show<PauseView>();
        Step(2);
        const size_t wishes = m_Director->Wishlist().size();
        ASSERT_EQ(list->Items().size(), wishes) << "one picture per wish, open " << open;
        // The order is read from the grid's children, since that is the order a player sees.
        // Children without the control are passed over, so the last match is the last picture.
        engine::SceneObject* grid = list->Items().front()->GetObject()->Parent();
        WishListItemControl* last = nullptr;
        for (size_t i = 0; i < grid->ChildCount(); ++i) {
            if (auto* item = grid->Child(i)->GetComponent<WishListItemControl>()) last = item;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Settings(), wished) << "the fulfilled wish is last, open " << open;
        EXPECT_TRUE(last->IsFinished());
        int ticked = 0;
        for (WishListItemControl* item : list->Items())
            ticked += item->IsFinished();
        EXPECT_EQ(ticked, 1);
        frontend->Close<PauseView>();
        Step(2);
    }
}

// Carries first a hidden and then a visible item and opens the pause view after each, so the same
// bag is seen both empty and filled.
TEST_F(HUDTest, TheBagSaysItIsEmptyUntilAVisibleItemIsCarriedAndThenShowsItsName) {
    Frontend* frontend = m_Screen->GetFrontend();
    auto* bag = m_Screen->GetObject()->GetComponentInChildren<InventoryControl>(true);
    ASSERT_NE(bag, nullptr);
    std::vector<const InventoryItemSettings*> items;
    SettingsManager::GetCategory(InventoryItemSettings::CATEGORY, items);
    const InventoryItemSettings *hidden = nullptr, *shown = nullptr;
    for (const InventoryItemSettings* item : items) {
        // Takes the first item of each kind from the settings, so the test depends on no item's
        // name.
        if (!hidden && item->IsHidden()) hidden = item;
        if (!shown && !item->IsHidden()) shown = item;
    }
    ASSERT_TRUE(hidden && shown);
    m_Player->PickupInventoryItem(hidden);
    frontend->Show<PauseView>();
    Step(2);
    EXPECT_TRUE(bag->IsEmptyTextShown()) << "a coin is not listed";
    EXPECT_TRUE(bag->Items().empty());
    // The view is closed before the next item is picked up, so the second opening has to show the
    // bag as it is then.
    frontend->Close<PauseView>();
    Step(2);

    m_Player->PickupInventoryItem(shown);
    frontend->Show<PauseView>();
    Step(2);
    EXPECT_FALSE(bag->IsEmptyTextShown());
    ASSERT_EQ(bag->Items().size(), 1u);
    // The expected name comes from the same localization table, so the check holds in any
    // language.
    EXPECT_EQ(bag->DetailName()->GetText(), LocalizationManager::GetText(shown->NameID()))
        << "the first item is chosen";
}

// Follows one finger from rest to push to release and checks at each stage whether the stick is
// drawn, where, and that it returns to its own corner.
TEST_F(HUDTest, TheJoystickIsDrawnOnlyWhileTheStickIsPushedAndWhereTheFingerWentDown) {
    HUDJoystickControl* stick = m_Screen->JoystickControl();
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(m_Screen->IsTouchInput());
    EXPECT_TRUE(stick->IsConfigured());
    EXPECT_TRUE(stick->GetObject()->ActiveInHierarchy()) << "a touch screen shows it";
    EXPECT_FALSE(stick->IsDrawn()) << "nothing drawn at rest";
    engine::Input& input = engine::Input::Instance();
    engine::Vector2 down(300.0f, 260.0f);
    // The finger goes down and then moves to 20 and 60 pixels from its start with a frame between,
    // as a real drag is spread over several frames.
    input.InjectTouchDown(0, down);
    Step();
    input.InjectTouchMove(0, down + engine::Vector2(20.0f, 0.0f));
    Step();
    input.InjectTouchMove(0, down + engine::Vector2(60.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(stick->IsDrawn());
    engine::Rect r = stick->GetObject()->GetComponent<engine::RectTransform>()->CanvasBounds();
    // The centre has to lie within 2 pixels of x = 300. A base that went along with the finger
    // would be at 360.
    EXPECT_NEAR(r.x + r.width * 0.5f, down.x, 2.0f) << "the base sits where the finger went down";
    input.InjectTouchUp(0);
    Step(2);
    EXPECT_FALSE(stick->IsDrawn());
    engine::Vector2 rest = stick->GetObject()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_EQ(rest, stick->DefaultPosition()) << "back in its corner";
}

// The player carries no tool here, so all the tools the gift needs are missing and the hint must
// list each of them.
TEST_F(HUDTest, ARefusedTakeListsTheMissingToolsUnderTheRightHeader) {
    StandAt({-14.8f, 0.05f, 9.0f}, 180.0f);
    Pickup* gift = OfferedGiftThatNeedsATool();
    ASSERT_NE(gift, nullptr) << "the level has gifts that need a tool";
    const std::vector<std::string>& tools = gift->Settings()->RequiredItems;
    Tap(m_Screen->PickupControl()->Button());
    HUDHintControl* hint = m_Screen->PickupControl()->HintControl();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->GetObject()->ActiveInHierarchy()) << "the take was refused and explained";
    EXPECT_EQ(hint->ShownCount(), tools.size());
    // One missing tool gives text 8000, and two or more give 8001.
    int header = tools.size() >= 2 ? 8001 : 8000;
    EXPECT_EQ(hint->Header()->GetText(), LocalizationManager::GetText(header));
    // The hint keeps the order of the gift's tools, so its first line is the name of tools[0].
    EXPECT_EQ(hint->Items().front()->Label()->GetText(),
              LocalizationManager::GetText(SettingsManager::GetSettings<InventoryItemSettings>(tools[0])->NameID()));
}

// On a desktop the take and use keys are the HUD's buttons: a refused take or use explains itself the same way.
class HUDKeysTest : public HUDTest {
protected:
    // Asked by HUDTest's SetUp before the level starts, so the whole level runs without forced
    // touch controls.
    bool Touch() const override { return false; }
};

// Uses the same gift search as the touch test and then walks to the gate, so a refusal is checked
// once for each of the two keys.
TEST_F(HUDKeysTest, TheTakeAndUseKeysAreTheButtonsAndARefusalIsExplainedTheSameWay) {
    StandAt({-14.8f, 0.05f, 9.0f}, 180.0f);
    Pickup* gift = OfferedGiftThatNeedsATool();
    ASSERT_NE(gift, nullptr);
    Press(engine::EKey::F);
    // The gift must still be there to take: a refused key press may explain itself but not use the
    // gift up.
    EXPECT_FALSE(gift->IsFinished());
    HUDHintControl* takeHint = m_Screen->PickupControl()->HintControl();
    EXPECT_TRUE(takeHint->GetObject()->ActiveInHierarchy()) << "the take was refused and explained";
    EXPECT_EQ(takeHint->ShownCount(), gift->Settings()->RequiredItems.size());

    // The gate before any wish is fulfilled: E is refused and the hint names what is missing.
    StandAt({0.0f, 0.05f, -38.5f}, 180.0f);
    // Checked before the key is pressed, because with nothing offered the missing hint below would
    // point to the wrong cause.
    ASSERT_NE(m_Screen->InteractionControl()->Interaction(), nullptr) << "the gate is offered";
    Press(engine::EKey::E);
    HUDHintControl* useHint = m_Screen->InteractionControl()->HintControl();
    EXPECT_TRUE(useHint->GetObject()->ActiveInHierarchy()) << "the gate was refused and explained";
    EXPECT_TRUE(m_Director->IsGameRunning());
}

// A picture of the running level at a size, as a player sees it.
std::unique_ptr<engine::Sprite> Picture(const std::string& size, const std::string& extra) {
    // The files are named after the size, so the runs for different sizes do not overwrite one
    // another.
    std::filesystem::path dir = TestTemp() / "hud-pictures";
    std::filesystem::create_directories(dir);
    std::filesystem::path shot = dir / (size + ".png");
    // An old picture is deleted first, or a run that wrote none would pass with the last one. The
    // preferences go too, so stored settings cannot change the screen.
    std::filesystem::remove(shot);
    std::string prefs = (dir / (size + "-prefs.json")).string();
    std::filesystem::remove(prefs);
    std::string output;
    // The fixed seed and frame time make the picture repeatable: 120 frames of 0.016666 s are
    // about 2 s into the game.
    int status = RunGame("--offscreen --scene Merrowby --frames 120 --dt 0.016666 --seed 1 --size " + size +
                             " --prefs " + prefs + " --screenshot " + shot.string() + " " + extra,
                         &output);
    EXPECT_EQ(status, 0) << output;
    // Read as binary and whole, because the decoder takes the file's bytes from memory.
    std::ifstream in(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::unique_ptr<engine::Sprite> picture = engine::Sprite::Decode(bytes.str(), error);
    // EXPECT and not ASSERT, since an ASSERT cannot return from a function that has a result. The
    // caller has to check for null.
    EXPECT_NE(picture, nullptr) << error << output;
    return picture;
}

// Looks at a few single pixels instead of comparing whole pictures, so changes elsewhere in the
// level do not matter. Positions are given in units of the reference screen and scaled for each
// size.
TEST(HUDPictureTest, TheHeartsTheCoinAndThePauseButtonAreSeenWhereTheyBelongAtEachSize) {
    struct Case {
        const char* Size;
        int W, H;
        const char* Extra;
    };
    for (Case c : {Case{"1280x720", 1280, 720, ""}, Case{"1920x1080", 1920, 1080, ""},
                   Case{"2400x1080", 2400, 1080, "--touch"}}) {
        std::unique_ptr<engine::Sprite> picture = Picture(c.Size, c.Extra);
        ASSERT_NE(picture, nullptr) << c.Size;
        ASSERT_EQ(picture->Width, c.W);
        // The canvas keeps the whole reference screen: one unit is this many pixels.
        float s = std::min(float(c.W) / 1920.0f, float(c.H) / 1080.0f);
        auto at = [&](float x, float y) { return picture->PixelAt(int(x * s), int(y * s)); };
        // Counts from the right edge, because a wide screen has more width than the scaled
        // reference: at 2400x1080, 105 units from the right is x = 2295.
        auto fromRight = [&](float x, float y) { return picture->PixelAt(c.W - int(x * s), int(y * s)); };
        std::string where = c.Size;
        engine::Color heart = at(84.0f, 84.0f); // the first life, in the upper left corner
        // The limits describe a red and not one exact shade, so small changes in the picture or
        // its blending still pass.
        EXPECT_GT(heart.r, 0.7f) << where << " heart " << heart.r << " " << heart.g << " " << heart.b;
        EXPECT_LT(heart.g, 0.4f) << where;
        engine::Color coin = at(92.0f, 308.0f); // the coin under the wish counter
        EXPECT_GT(coin.r, 0.8f) << where << " coin " << coin.r << " " << coin.g << " " << coin.b;
        EXPECT_GT(coin.g, 0.55f) << where;
        EXPECT_LT(coin.b, coin.r - 0.3f) << where;
        // The pause button's blue face in the upper right corner.
        engine::Color pause = fromRight(105.0f, 105.0f + 25.0f);
        // Blue is compared with the same pixel's red and not with a fixed value, so the button may
        // be lighter or darker as long as it is clearly blue.
        EXPECT_GT(pause.b, pause.r + 0.2f) << where << " pause " << pause.r << " " << pause.g << " " << pause.b;
    }
}

} // namespace
