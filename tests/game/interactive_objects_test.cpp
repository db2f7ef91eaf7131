// Usable objects in the running level: the blocking rules in their order, what one use does and in which order,
// held uses checked again when they complete, objects that control each other, guards at doors, and a key that
// opens the guards' way through every door that waits for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/input/Input.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "support/LevelFixture.h"
#include "world/InteractiveObject.h"
#include "world/OpenableInteractiveObject.h"

namespace {

using EBlockingType = InteractiveObject::EBlockingType;

// Writes down every use and noise as it is announced, with what the used object looks like at that moment.
struct Listener {
    // Kept in delivery order, so comparing the whole list checks the order of the steps and also
    // that nothing else was announced.
    std::vector<std::string> Events;
    // Subscriptions refer to this object, which lives on the test's stack. Removing them here also
    // covers a test left early by a failed ASSERT, since the destructor still runs then.
    ~Listener() {
        Messages::Unsubscribe(MessageID::InteractiveObject::Activated, this, &Listener::OnActivated);
        Messages::Unsubscribe(MessageID::Noise::Appeared, this, &Listener::OnNoise);
    }
    // Each pair of message and method here has its match in the destructor; a subscription added
    // here needs one there too, or it would outlive the listener.
    void Subscribe() {
        Messages::Subscribe(MessageID::InteractiveObject::Activated, this, &Listener::OnActivated);
        Messages::Subscribe(MessageID::Noise::Appeared, this, &Listener::OnNoise);
    }
    void OnActivated(const MessageArg& sender, const MessageArg& /*payload*/) {
        auto* o = sender.As<InteractiveObject>();
        // The flags are read during the delivery, not afterwards. "used Master finished unlocked"
        // therefore proves that finishing and unlocking came before the announcement.
        Events.push_back("used " + o->GetObject()->Name() + (o->IsFinished() ? " finished" : "") +
                         (o->IsUnlocked() ? " unlocked" : ""));
    }
    void OnNoise(const MessageArg& sender, const MessageArg& /*payload*/) {
        auto* o = sender.As<InteractiveObject>();
        // A noise whose sender is not an InteractiveObject is still written down, as "noise ?", so
        // it shows up as an extra entry in the comparison.
        Events.push_back("noise " + (o ? o->GetObject()->Name() : std::string("?")));
    }
};

// Runs a real level with the fixture's objects added under m_Root. Tests look objects up by name,
// use them as the player or as a guard, and step the game where time matters.
class InteractiveObjectsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The fixture's objects besides the game's own assets.
        AddAssetsFrom(MERROWBY_FIXTURES_DIR "/interactive");
        StartLevel();
        m_Root = AddObjects("templates/Objects.json");
        // A fatal failure in SetUp keeps the test body from running, so Get can use m_Root without
        // a check of its own.
        ASSERT_NE(m_Root, nullptr);
    }
    // Gives null both for an unknown name and for an object without the wanted component. Most
    // tests use the result directly, so a renamed object in the template stops them at the call.
    template <class T = InteractiveObject> T* Get(const std::string& name) {
        engine::SceneObject* o = m_Root->FindChild(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The ASSERT leaves only this helper. With an unknown identifier the test is marked as failed
    // but goes on without the key.
    void GiveKey(const char* id) {
        const auto* key = SettingsManager::GetSettings<InventoryItemSettings>(id);
        ASSERT_NE(key, nullptr) << id;
        m_Player->PickupInventoryItem(key);
    }
    // Adding 0.5 before the cut to int rounds to the nearest step. If seconds / DT came out as
    // 29.9999, plain truncation would run 29 steps instead of 30.
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }

    engine::SceneObject* m_Root = nullptr;
};

TEST_F(InteractiveObjectsTest, BlockingRulesHoldInTheirOrderAndTheKeyLiftsOnlyItsOwn) {
    // The rows that expect Attempts hold only during the first try, so that is made certain before
    // anything is checked.
    ASSERT_EQ(m_Director->Attempt(), 1);
    // The exit waits while wishes are missing.
    EBlockingType exit = m_Director->MinWishesToFulfill() > m_Player->WishesFulfilled()
                             ? EBlockingType::WaitingForWinish
                             : EBlockingType::None;
    // The BlockersDone row counts on a finished blocker, so this use has to come before the table
    // is checked.
    Get("BlockerFinished")->Interact(m_Player);
    ASSERT_TRUE(Get("BlockerFinished")->IsFinished());

    struct Case {
        const char* object;
        EBlockingType withoutKey;
        EBlockingType withKey;
    };
    // Rows with several reasons fix the order of the rules, because only the first one is
    // reported. LateBlockedLocked gives Attempts and BlockedLocked gives OtherObjects, so attempts
    // come before other objects, and those before activation items. The key therefore changes the
    // Locked row alone.
    const Case cases[] = {
        {"Free", EBlockingType::None, EBlockingType::None},
        {"LateAttempt", EBlockingType::Attempts, EBlockingType::Attempts},
        {"Blocked", EBlockingType::OtherObjects, EBlockingType::OtherObjects},
        {"BlockersDone", EBlockingType::None, EBlockingType::None}, // one finished, one switched off
        {"Locked", EBlockingType::ActivationItems, EBlockingType::None},
        {"LateBlockedLocked", EBlockingType::Attempts, EBlockingType::Attempts},
        {"BlockedLocked", EBlockingType::OtherObjects, EBlockingType::OtherObjects},
        {"Exit", exit, exit},
        {"ExitLate", EBlockingType::Attempts, EBlockingType::Attempts},
    };
    // This loop stops at a missing object, which lets the second loop use Get's result without
    // checking it again.
    for (const Case& c : cases) {
        InteractiveObject* o = Get(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        EXPECT_EQ(o->GetBlockingType(), c.withoutKey) << c.object;
        EXPECT_EQ(o->CanInteract(m_Player), c.withoutKey == EBlockingType::None) << c.object;
    }
    GiveKey("InventoryItem.KeyRed");
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.object)->GetBlockingType(), c.withKey) << c.object << " with the key";

    // Used once, the lock is gone for good: without the key, and after a catch.
    EXPECT_TRUE(Get("Locked")->Interact(m_Player));
    // With the key out of the inventory, a None can only come from what the object itself
    // remembers of its first use.
    m_Player->RemoveFromInventory("InventoryItem.KeyRed");
    EXPECT_EQ(Get("Locked")->GetBlockingType(), EBlockingType::None);
    // The new try starts some time after the catch, so the game is stepped until the counter
    // moves. The limit of 2000 steps turns a try that never starts into a failed ASSERT instead of
    // an endless loop.
    m_Player->Catch(nullptr);
    for (int i = 0; i < 2000 && m_Director->Attempt() == 1; ++i)
        Step();
    ASSERT_EQ(m_Director->Attempt(), 2);
    EXPECT_EQ(Get("Locked")->GetBlockingType(), EBlockingType::None);
    EXPECT_EQ(Get("LateAttempt")->GetBlockingType(), EBlockingType::None) << "usable from the second try on";
    // Once the attempts rule no longer applies, the rule behind it shows: the same answer the
    // plain Exit gave, computed at the start of the test.
    EXPECT_EQ(Get("ExitLate")->GetBlockingType(), exit);
}

TEST_F(InteractiveObjectsTest, AUseRunsRemoteObjectsThenNoiseThenFinishesUnlocksAnnouncesAndSwitchesObjects) {
    Listener listener;
    listener.Subscribe();
    InteractiveObject* master = Get("Master");
    InteractiveObject* slave = Get("Slave");
    EXPECT_FALSE(slave->Interact(m_Player)) << "a remotely controlled object is never used directly";
    EXPECT_TRUE(listener.Events.empty());

    ASSERT_TRUE(master->Interact(m_Player));
    // The controlled object is used even though its own rules block it; the objects switch after the news.
    EXPECT_EQ(listener.Events,
              (std::vector<std::string>{"used Slave unlocked", "noise Master", "used Master finished unlocked"}));
    // Lamp and Sign cover both directions of the switch: one use turns the first on and the second
    // off.
    EXPECT_TRUE(m_Root->FindChild("Lamp")->ActiveSelf());
    EXPECT_FALSE(m_Root->FindChild("Sign")->ActiveSelf());
    EXPECT_TRUE(master->WasActivated());
    EXPECT_FALSE(master->ShowInteraction()) << "a finished object is offered no more";
    EXPECT_FALSE(master->Interact(m_Player)) << "finished";
    // The count is still the three entries of the first use, so the refused one announced nothing
    // and made no noise.
    EXPECT_EQ(listener.Events.size(), 3u);

    // Only the player's uses make a noise.
    listener.Events.clear();
    ASSERT_FALSE(m_Director->Enemies().empty());
    // The guard's use leaves Noisy unfinished, which is why the same object can be used again by
    // the player for the comparison.
    Get("Noisy")->RemoteInteraction(m_Director->Enemies().front());
    EXPECT_EQ(listener.Events, (std::vector<std::string>{"used Noisy unlocked"}));
    Get("Noisy")->Interact(m_Player);
    EXPECT_EQ(listener.Events, (std::vector<std::string>{"used Noisy unlocked", "noise Noisy", "used Noisy unlocked"}));
}

// CycleA uses CycleB, which in turn controls CycleA. Two entries per use show that the chain stops
// on coming back to an object already in use, and the controlled object is announced before the
// one used directly. Starting from CycleB afterwards shows that the first use left nothing marked
// as busy.
TEST_F(InteractiveObjectsTest, ObjectsControllingEachOtherAreEachUsedOncePerUse) {
    Listener listener;
    listener.Subscribe();
    ASSERT_TRUE(Get("CycleA")->Interact(m_Player));
    EXPECT_EQ(listener.Events, (std::vector<std::string>{"used CycleB unlocked", "used CycleA unlocked"}));
    listener.Events.clear();
    ASSERT_TRUE(Get("CycleB")->Interact(m_Player));
    EXPECT_EQ(listener.Events, (std::vector<std::string>{"used CycleA unlocked", "used CycleB unlocked"}));
}

TEST_F(InteractiveObjectsTest, AHeldUseIsCheckedAgainWhenItCompletesAndLettingGoStartsItOver) {
    InteractiveObject* held = Get("Held");
    ASSERT_TRUE(held->IsProgressiveActivation());
    engine::SceneObject* blocker = m_Root->FindChild("HeldBlocker");

    // Blocked while held: nothing is used at the end and the count is gone.
    held->StartInteraction(m_Player);
    Wait(0.5f);
    EXPECT_NEAR(held->ActivationProgress(), 0.5f, 0.05f);
    // The hold began while the object was free, so only a second check at the end can refuse it.
    blocker->SetActive(true);
    // Together 0.5 s and 0.6 s make 1.1 s, past the one second the object needs, so the hold has
    // surely reached its end.
    Wait(0.6f);
    EXPECT_FALSE(held->WasActivated());
    EXPECT_EQ(held->ActivationProgress(), 0.0f);

    // Let go at 90 %: pressing again counts from 0.
    blocker->SetActive(false);
    held->StartInteraction(m_Player);
    Wait(0.9f);
    held->StopInteraction();
    // Had the count survived the release, 0.9 s and 0.9 s would make 1.8 s and the object would
    // already be used. Counting from 0 it stands at 0.9 s, and the further 0.2 s bring it to 1.1
    // s.
    held->StartInteraction(m_Player);
    Wait(0.9f);
    EXPECT_FALSE(held->WasActivated()) << "0.9 s of a second held";
    Wait(0.2f);
    EXPECT_TRUE(held->WasActivated());
    EXPECT_EQ(held->ActivationProgress(), 0.0f);
}

TEST_F(InteractiveObjectsTest, GuardsOpenClosedDoorsWhateverBlocksThePlayer) {
    auto* door = Get<OpenableInteractiveObject>("GuardDoor");
    ASSERT_FALSE(m_Director->Enemies().empty());
    Agent* guard = m_Director->Enemies().front();
    // Player and guard ask the same door at the same moment, so the different answers depend only
    // on who is asking.
    EXPECT_FALSE(door->CanInteract(m_Player)) << "blocked for the player";
    EXPECT_TRUE(door->CanInteract(guard));
    EXPECT_TRUE(door->Interact(guard));
    EXPECT_TRUE(door->IsOpen());
    // An open door offers a guard nothing, so a second guard's use cannot shut it again.
    EXPECT_FALSE(door->CanInteract(guard)) << "a guard only opens";
}

TEST_F(InteractiveObjectsTest, OneKeyOpensTheWayThroughEveryDoorWaitingForItAndItsListenerStillHearsIt) {
    auto* doorA = Get<OpenableInteractiveObject>("DoorA");
    auto* doorB = Get<OpenableInteractiveObject>("DoorB");
    InteractiveObject* light = Get("KeyLight"); // listens to the key after both doors
    ASSERT_TRUE(doorA->OffMeshLink() && doorB->OffMeshLink() && light);
    EXPECT_FALSE(doorA->OffMeshLink()->Activated()) << "locked: no path for the guards";
    EXPECT_FALSE(doorB->OffMeshLink()->Activated());
    // The red key is announced like any other item, so doors and light must tell by the item
    // whether the message concerns them.
    GiveKey("InventoryItem.KeyRed");
    EXPECT_FALSE(doorA->OffMeshLink()->Activated()) << "another key";
    EXPECT_FALSE(light->WasActivated());
    // Taken after the red key, so the difference below measures the gold key's delivery alone: two
    // subscribers fewer, one for each door.
    size_t subscribers = Messages::SubscriberCount(MessageID::Player::InventoryItemTaken);

    // Both doors stop listening inside the delivery; the listener after them is still told.
    GiveKey("InventoryItem.KeyGold");
    EXPECT_TRUE(doorA->OffMeshLink()->Activated());
    EXPECT_TRUE(doorB->OffMeshLink()->Activated());
    // Removing subscribers while the list is being walked could skip the one that follows. The
    // light comes after both doors, so it would be the one to miss the message.
    EXPECT_TRUE(light->WasActivated());
    EXPECT_EQ(Messages::SubscriberCount(MessageID::Player::InventoryItemTaken), subscribers - 2);
}

// The case answers for one particular item and only while it is unfinished. Another item, or null,
// is never held back by it.
TEST_F(InteractiveObjectsTest, AnUnfinishedCaseBlocksOnlyItsItemUntilOpened) {
    InteractiveObject* glassCase = Get("Case");
    const auto* hammer = SettingsManager::GetSettings<InventoryItemSettings>("InventoryItem.Hammer");
    const auto* key = SettingsManager::GetSettings<InventoryItemSettings>("InventoryItem.KeyRed");
    ASSERT_TRUE(hammer && key);
    EXPECT_TRUE(glassCase->IsBlockingItem(hammer));
    EXPECT_FALSE(glassCase->IsBlockingItem(key));
    EXPECT_FALSE(glassCase->IsBlockingItem(nullptr));
    ASSERT_TRUE(glassCase->Interact(m_Player));
    EXPECT_FALSE(glassCase->IsBlockingItem(hammer)) << "opened";
}

} // namespace
