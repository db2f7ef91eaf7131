// The HUD's controls on the real in-game screen of the running level, driven by the game's messages: which control
// each message brings up or takes away, the message line's timing, the hint panel's lists and the hold ring.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/LocalizationManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "gui/EventButton.h"
#include "gui/HUDAlertControl.h"
#include "gui/HUDCrosshairControl.h"
#include "gui/HUDDropControl.h"
#include "gui/HUDHideControl.h"
#include "gui/HUDHintControl.h"
#include "gui/HUDInteractionControl.h"
#include "gui/HUDItemCounter.h"
#include "gui/HUDLivesControl.h"
#include "gui/HUDMessageControl.h"
#include "gui/HUDPauseControl.h"
#include "gui/HUDPickupControl.h"
#include "gui/HUDQuickInfo.h"
#include "gui/HUDWishCounterControl.h"
#include "gui/InGameScreen.h"
#include "support/LevelFixture.h"
#include "support/TestHidingPlace.h"
#include "world/Pickup.h"

namespace {

// Plays the game's messages into a running level and checks the in-game screen's controls straight
// afterwards. Up is the common test of visibility: a control counts as up when it exists and its
// object and all the parents are active. The fixture finds the screen and adds a hiding place of
// its own, which tests use as a sender or to hide the player. Most checks follow the send without
// a frame in between, so the controls have to react while the message is being sent; only fading
// and the alert frame need steps.
bool Up(const engine::Component* control) {
    return control && control->GetObject()->ActiveInHierarchy();
}

class HUDControlsTest : public LevelTest {
protected:
    // A fatal failure here keeps the test body from running, so tests use the controls checked
    // below without asking again. The screen is asserted before anything is looked up through it.
    void SetUp() override {
        LevelTest::SetUp();
        StartLevel(EDifficulty::DEBUG, true);
        m_Screen = engine::World::Instance().FindComponent<InGameScreen>(true);
        ASSERT_NE(m_Screen, nullptr);
        m_QuickInfo = m_Screen->GetObject()->GetComponentInChildren<HUDQuickInfo>(true);
        // The controls are of different classes, so the list's type is spelled out as their common
        // base.
        for (const engine::Component* control : std::initializer_list<const engine::Component*>{
                 m_Screen->HideControl(), m_Screen->MessageControl(), m_Screen->PauseControl(), m_Screen->DropControl(),
                 m_Screen->CrosshairControl(), m_Screen->AlertControl(), m_Screen->CoinCounter(), m_QuickInfo})
            ASSERT_NE(control, nullptr);
        // Created in the director's scene and owned by it; the fixture keeps only the pointer.
        engine::SceneObject* place = m_Director->GetObject()->GetScene()->CreateObject("TestHidingPlace");
        m_Place = place->AddComponent<TestHidingPlace>();
    }
    // Gives the level's first pickup, or null when there is none. Repeated calls name the same one
    // as long as the list does not change, which lets a case send it and compare with it.
    Pickup* AnyPickup() const { return m_Director->Pickups().empty() ? nullptr : m_Director->Pickups().front(); }

    InGameScreen* m_Screen = nullptr;
    HUDQuickInfo* m_QuickInfo = nullptr;
    TestHidingPlace* m_Place = nullptr;
};

// The cases form one sequence: each starts from what the one before left on the screen, as when
// the second takes away the button the first brought up. Moving or removing one changes what the
// following ones begin with.
TEST_F(HUDControlsTest, EachMessageShowsOrHidesItsControl) {
    // Sent by pointer and captured by reference in a case, so it is declared before the table and
    // lives as long.
    MessageSettings message;
    message.TextID = 50004;
    message.Delay = 4.0f;
    struct Case {
        const char* Name;
        std::function<void()> Send;
        std::function<bool()> Expected;
    };
    // A lambda cannot capture a member by its name, so the screen is copied to a local that the
    // cases capture.
    InGameScreen* s = m_Screen;
    const Case cases[] = {
        {"the default set is up in a running game", [] {},
         [s] {
             return Up(s->PauseControl()) && Up(s->LivesControl()) && Up(s->WishCounter()) && Up(s->AlertControl()) &&
                    Up(s->CoinCounter()) && s->CrosshairControl()->IsBasicShown() && !Up(s->HideControl()) &&
                    !Up(s->DropControl());
         }},
        {"a hiding area brings the hide button", [this] { Messages::Send(MessageID::HidingPlace::AreaEnter, m_Place); },
         [s, this] { return Up(s->HideControl()) && s->HideControl()->HidingPlace() == m_Place; }},
        {"leaving it takes the button away", [this] { Messages::Send(MessageID::HidingPlace::AreaLeave, m_Place); },
         [s] { return !Up(s->HideControl()) && s->HideControl()->HidingPlace() == nullptr; }},
        {"a game message comes up on the message line",
         [&message] { Messages::Send(MessageID::Game::Message, nullptr, &message); },
         [s] {
             return Up(s->MessageControl()) &&
                    s->MessageControl()->Label()->GetText() == LocalizationManager::GetText(50004);
         }},
        {"a carried item brings the drop button", [] { Messages::Send(MessageID::Player::ItemTaken, nullptr); },
         [s] { return Up(s->DropControl()); }},
        {"dropping it takes the button away", [] { Messages::Send(MessageID::Player::ItemDropped, nullptr); },
         [s] { return !Up(s->DropControl()); }},
        {"a pickup in view brings the take button and the hand",
         [this] { Messages::Send(MessageID::Pickup::Enter, AnyPickup(), m_Player); },
         [s, this] {
             // Two controls answer the one message: the pickup control shows its button and the
             // crosshair changes to the hand.
             return Up(s->PickupControl()->Button()) && s->PickupControl()->CurrentPickup() == AnyPickup() &&
                    s->CrosshairControl()->IsInteractionShown();
         }},
        {"out of view both go", [this] { Messages::Send(MessageID::Pickup::Leave, AnyPickup(), m_Player); },
         [s] {
             return !Up(s->PickupControl()->Button()) && !s->CrosshairControl()->IsInteractionShown() &&
                    s->CrosshairControl()->IsBasicShown();
         }},
        {"the security switched off shows for how long",
         [] { Messages::Send(MessageID::Security::Deactivated, nullptr, MessageArg::Float(30.0f)); },
         [this] {
             // The 30 s of the message appears in the text, while the time the panel itself stays
             // comes from a constant. The two match exactly because no frame has passed since the
             // send.
             return Up(m_QuickInfo) && m_QuickInfo->Header()->GetText() == LocalizationManager::GetText(50002) &&
                    m_QuickInfo->Description()->GetText().find("30") != std::string::npos &&
                    m_QuickInfo->SecondsLeft() == HUDQuickInfo::SECURITY_SECONDS;
         }},
        {"a secret found replaces it", [] { Messages::Send(MessageID::Secret::Discovered, nullptr); },
         [this] {
             // The security notice is still up when this comes, so the new text must replace it
             // without waiting for its time to end.
             return Up(m_QuickInfo) && m_QuickInfo->Header()->GetText() == LocalizationManager::GetText(50004) &&
                    m_QuickInfo->Description()->GetText() == LocalizationManager::GetText(50005);
         }},
        {"a catch clears the screen",
         [this] {
             // The hide button is brought up first, so that the catch has it to clear and the
             // respawn case can show that it does not return.
             Messages::Send(MessageID::HidingPlace::AreaEnter, m_Place);
             Messages::Send(MessageID::Player::Catched, m_Player);
         },
         [s] {
             return !Up(s->PauseControl()) && !Up(s->LivesControl()) && !Up(s->WishCounter()) &&
                    !Up(s->CrosshairControl()) && !Up(s->HideControl()) && !Up(s->CoinCounter());
         }},
        {"the respawn brings the default set back but not the hide button",
         [this] { Messages::Send(MessageID::Player::Respawned, m_Player); },
         [s] {
             return Up(s->PauseControl()) && Up(s->LivesControl()) && Up(s->WishCounter()) &&
                    s->CrosshairControl()->IsBasicShown() && Up(s->CoinCounter()) && !Up(s->HideControl());
         }},
    };
    // No step is made between sending and checking; a control that waited for its next update
    // would fail here.
    for (const Case& c : cases) {
        c.Send();
        EXPECT_TRUE(c.Expected()) << c.Name;
    }
}

// The click handlers are called directly, so neither the pointer nor the layout plays a part.
// Listening to both requests at once shows that each button sends its own message exactly once and
// not the other's.
TEST_F(HUDControlsTest, ThePauseButtonAsksForThePauseMenuAndTheDropButtonForTheDrop) {
    struct Listener {
        int Pause = 0, Drop = 0;
        void OnPause(const MessageArg&, const MessageArg&) { ++Pause; }
        void OnDrop(const MessageArg&, const MessageArg&) { ++Drop; }
    } listener;
    Messages::Subscribe(MessageID::HUD::PauseMenuRequest, &listener, &Listener::OnPause);
    Messages::Subscribe(MessageID::HUD::DropItemRequest, &listener, &Listener::OnDrop);
    m_Screen->PauseControl()->OnButtonClicked();
    m_Screen->DropControl()->OnButtonClicked();
    // The listener is a local, so both subscriptions end before it goes away.
    Messages::Unsubscribe(MessageID::HUD::PauseMenuRequest, &listener, &Listener::OnPause);
    Messages::Unsubscribe(MessageID::HUD::DropItemRequest, &listener, &Listener::OnDrop);
    EXPECT_EQ(listener.Pause, 1);
    EXPECT_EQ(listener.Drop, 1);
}

TEST_F(HUDControlsTest, AMessageFadesInStaysForItsDelayAndANewOneReplacesIt) {
    m_Director->SetEnabled(false); // no lines of the player's own in between
    HUDMessageControl* line = m_Screen->MessageControl();
    engine::Text* label = line->Label();
    MessageSettings first, second;
    first.TextID = 50004;
    first.Delay = 4.0f;
    second.TextID = 50005;
    second.Delay = 4.0f;
    Messages::Send(MessageID::Game::Message, nullptr, &first);
    Step(15); // 0.25 s
    // Read halfway through the fade in, at 0.25 of 0.5 s, hence the wide bounds on either side.
    float alpha = label->Tint().a;
    EXPECT_GT(alpha, 0.05f) << "fading in";
    EXPECT_LT(alpha, 0.95f) << "fading in over half a second";
    Step(60); // 1.25 s
    EXPECT_NEAR(label->Tint().a, 1.0f, 1e-3f);

    // Sent 1.25 s after the first message, whose own time would end 2.75 s from now. Being up at
    // 3.5 s below therefore proves that the second message restarted the timer.
    Messages::Send(MessageID::Game::Message, nullptr, &second);
    EXPECT_EQ(label->GetText(), LocalizationManager::GetText(50005)) << "replaced at once";
    EXPECT_FALSE(line->IsFadingOut());
    Step(3 * 60 + 30); // 3.5 s after the second
    EXPECT_TRUE(Up(line));
    // Six frames past the start of the fade out, at 3.6 s, so the check does not sit on the exact
    // boundary. The next 30 bring it to 4.1 s, just past the end.
    Step(6);
    EXPECT_TRUE(line->IsFadingOut()) << "fading out from 3.5 s";
    EXPECT_TRUE(Up(line));
    Step(30); // past 4 s
    EXPECT_FALSE(Up(line)) << "gone 4 s after it came";
}

// A payload or sender of the wrong class must leave the controls as they are and write one line to
// the log.
TEST_F(HUDControlsTest, AGameMessagePayloadOfAnotherKindIsIgnoredWithOneLogLine) {
    MessageSettings message;
    message.TextID = 50004;
    message.Delay = 2.0f;
    Messages::Send(MessageID::Game::Message, nullptr, &message);
    // Created after the valid message, so it counts only the lines of the two wrong ones. It is
    // never cleared, which is why the second count is 2.
    engine::LogCapture log;
    Messages::Send(MessageID::Game::Message, nullptr, m_Player);
    EXPECT_EQ(m_Screen->MessageControl()->Label()->GetText(), LocalizationManager::GetText(50004))
        << "the line keeps what it showed";
    EXPECT_EQ(log.Count("InGameScreen"), 1u);
    // The sender should be a pickup but is the player, so the control must end up with no current
    // pickup.
    Messages::Send(MessageID::Pickup::Enter, m_Player, m_Player);
    EXPECT_EQ(m_Screen->PickupControl()->CurrentPickup(), nullptr) << "a take button for nothing, which takes nothing";
    EXPECT_EQ(log.Count("InGameScreen"), 2u);
}

TEST_F(HUDControlsTest, TheCoinCounterCountsCoinsOnlyAndNeverBelowNought) {
    HUDItemCounter* coins = m_Screen->CoinCounter();
    const auto* coin = SettingsManager::GetSettings<InventoryItemSettings>(coins->ItemID());
    ASSERT_NE(coin, nullptr) << coins->ItemID();
    const InventoryItemSettings* other = nullptr;
    std::vector<const InventoryItemSettings*> items;
    SettingsManager::GetCategory(InventoryItemSettings::CATEGORY, items);
    for (const InventoryItemSettings* item : items) {
        // Takes the first item that is not the coin; it stands for everything the counter has to
        // ignore.
        if (!other && item != coin) other = item;
    }
    ASSERT_NE(other, nullptr);
    auto* text = coins->GetObject()->GetComponentInChildren<engine::Text>(false);
    // The level may start with coins already counted, so the expectations are offsets from this
    // value and not totals.
    int start = coins->Counter();
    struct Case {
        // A reference to the id and not a copy, so what it names has to outlive the table, as the
        // shared message ids do.
        const std::string& MessageID;
        const InventoryItemSettings* Item;
        int Expected; // counted from the start
    };
    const Case cases[] = {
        {MessageID::Player::InventoryItemTaken, coin, 1},    {MessageID::Player::InventoryItemTaken, coin, 2},
        {MessageID::Player::InventoryItemTaken, other, 2},   {MessageID::Player::InventoryItemRemoved, coin, 1},
        {MessageID::Player::InventoryItemRemoved, other, 1},
    };
    // The offsets run 1, 2, 2, 1, 1: the other item leaves the count alone both when taken and
    // when removed. The text has to follow the number at once.
    for (const Case& c : cases) {
        Messages::Send(c.MessageID, m_Player, c.Item);
        EXPECT_EQ(coins->Counter(), start + c.Expected) << c.MessageID << " " << c.Item->ID();
        EXPECT_EQ(text->GetText(), std::to_string(start + c.Expected));
    }
    // The counter stands at start + 1 here, so start + 3 removals are two more than it holds;
    // without the stop at nought it would end at -2.
    for (int i = 0; i < start + 3; ++i)
        Messages::Send(MessageID::Player::InventoryItemRemoved, m_Player, coin);
    EXPECT_EQ(coins->Counter(), 0);
}

// The fill is progress divided by duration, so 0.5 of 2 s gives 0.25. A duration of nought gives a
// full ring even with no progress, which avoids dividing by zero.
TEST_F(HUDControlsTest, TheHoldRingFillsWithTheShareOfTheHoldDone) {
    struct Case {
        float Progress, Duration, Fill;
    };
    for (Case c : {Case{0.0f, 2.0f, 0.0f}, Case{0.5f, 2.0f, 0.25f}, Case{2.0f, 2.0f, 1.0f}, Case{1.0f, 0.0f, 1.0f},
                   Case{0.0f, 0.0f, 1.0f}})
        EXPECT_FLOAT_EQ(HUDInteractionControl::ProgressFill(c.Progress, c.Duration), c.Fill)
            << c.Progress << " of " << c.Duration << " s";
}

// One missing item takes header 8000, two or more take 8001, and an empty list leaves the panel
// down. The panel reuses a pool of lines that grows when a list is longer than it.
TEST_F(HUDControlsTest, TheHintPanelNamesWhatIsMissingInTheSingularOrThePluralAndGrowsForLongLists) {
    HUDHintControl* hint = m_Screen->PickupControl()->HintControl();
    ASSERT_NE(hint, nullptr);
    std::vector<const InventoryItemSettings*> items;
    SettingsManager::GetCategory(InventoryItemSettings::CATEGORY, items);
    ASSERT_GE(items.size(), 6u);
    size_t pool = hint->Items().size();
    ASSERT_GE(pool, 1u);
    // The pool has to start with fewer lines than the longest list below, otherwise the growth
    // would never be exercised.
    ASSERT_LT(pool, 6u);
    struct Case {
        size_t Count;
        int Header; // text id; 0: the panel stays down
    };
    // The empty list comes after the longest one, so lines left from six items must not be counted
    // as shown.
    for (Case c : {Case{1, 8000}, Case{2, 8001}, Case{6, 8001}, Case{0, 0}}) {
        // Each case opens from a hidden panel, so being up is due to this call of Show and not to
        // the case before.
        hint->Hide();
        // The range constructor converts each settings pointer to the interface the panel takes.
        std::vector<const IHintItem*> list(items.begin(), items.begin() + long(c.Count));
        hint->Show(list);
        std::string what = std::to_string(c.Count) + " missing";
        EXPECT_EQ(Up(hint), c.Header != 0) << what;
        EXPECT_EQ(hint->ShownCount(), c.Count) << what;
        if (c.Header) {
            EXPECT_EQ(hint->Header()->GetText(), LocalizationManager::GetText(c.Header)) << what;
        }
    }
    EXPECT_EQ(hint->Items().size(), 6u) << "the pool grew once and keeps its lines";
}

// The same leave message is sent twice, once with the player hidden and once after it has come
// out. Only the second may take the hand away.
TEST_F(HUDControlsTest, LeavingAnObjectWhileHiddenKeepsTheHand) {
    HUDCrosshairControl* crosshair = m_Screen->CrosshairControl();
    crosshair->ShowInteraction(true);
    m_Place->Enter(m_Player);
    // Without this the first half would prove nothing, since the hand is kept only because the
    // player is hidden.
    ASSERT_TRUE(m_Player->IsHidden());
    Messages::Send(MessageID::InteractiveObject::Leave, nullptr, m_Player);
    EXPECT_TRUE(crosshair->IsInteractionShown());
    m_Place->Exit();
    Messages::Send(MessageID::InteractiveObject::Leave, nullptr, m_Player);
    EXPECT_FALSE(crosshair->IsInteractionShown());
}

TEST_F(HUDControlsTest, TheAlertFrameIsUpOnlyDuringAPursuit) {
    // One frame lets the control take up the director's present state.
    Step();
    EXPECT_EQ(m_Screen->AlertControl()->IsFrameShown(), m_Director->IsPursuit());
    // Agreeing with the director would also hold during a pursuit, so this pins the case down to
    // no pursuit and no frame.
    EXPECT_FALSE(m_Screen->AlertControl()->IsFrameShown()) << "the guards stand still";
}

} // namespace
