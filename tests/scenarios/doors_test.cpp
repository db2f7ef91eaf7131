// Doors in the real level: the player's scanner offers the door in view, E opens it, the open door lets the player
// through where the closed one stopped it, and a locked door opens the guards' way once the player has its key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "ai/InteractiveObjectSensor.h"
#include "ai/PickupSensor.h"
#include "core/ItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "support/LevelFixture.h"
#include "world/AnimatedInteractiveObject.h"
#include "world/OpenableInteractiveObject.h"
#include "world/Pickup.h"

namespace {

// What the scanner tells the HUD.
struct ScanListener {
    // Messages are counted, not just noted, so a test can tell one offer from an offer repeated on
    // each step: after 20 steps in front of a door Entered must still be 1.
    int Entered = 0, Left = 0;
    // Enter and Leave both overwrite these two, so they describe the latest message of either kind
    // and mean something only next to the counter that has just gone up.
    InteractiveObject* LastSender = nullptr;
    Player* LastPlayer = nullptr;
    // The subscription is made with this object's own address, so the listener has to stay where
    // it was built. It hears only what is sent after this point, which is why a test creates it
    // before placing the player.
    ScanListener() {
        Messages::Subscribe(MessageID::InteractiveObject::Enter, this, &ScanListener::OnEnter);
        Messages::Subscribe(MessageID::InteractiveObject::Leave, this, &ScanListener::OnLeave);
    }
    // Mirrors the constructor pair for pair. As a local of the test body the listener goes before
    // the fixture's TearDown runs, so no message sent while the level is taken down can reach a
    // dead object.
    ~ScanListener() {
        Messages::Unsubscribe(MessageID::InteractiveObject::Enter, this, &ScanListener::OnEnter);
        Messages::Unsubscribe(MessageID::InteractiveObject::Leave, this, &ScanListener::OnLeave);
    }
    void OnEnter(const MessageArg& sender, const MessageArg& payload) {
        ++Entered;
        LastSender = sender.As<InteractiveObject>();
        LastPlayer = payload.As<Player>();
    }
    void OnLeave(const MessageArg& sender, const MessageArg& payload) {
        ++Left;
        LastSender = sender.As<InteractiveObject>();
        LastPlayer = payload.As<Player>();
    }
};

// Starts the level with still guards for each test and keeps the player's scanner at hand. The
// tests place the player, step the level so the scanner can catch up, and then press keys.
class DoorsTest : public LevelTest {
protected:
    // The base set-up runs first and the level is started before the player is used. A failed
    // assertion in here makes gtest skip the test body, so the tests use m_Scanner without
    // checking it.
    void SetUp() override {
        LevelTest::SetUp();
        // The guards neither open the doors nor catch the player here: their states are switched off.
        StartLevel(EDifficulty::DEBUG, true);
        m_Scanner = m_Player->GetObject()->GetComponent<InteractiveObjectSensor>();
        ASSERT_NE(m_Scanner, nullptr);
    }
    // Looks for the door by name directly under the "InteractiveObjects" group. A missing group, a
    // missing child or a child without the openable component all give nullptr.
    OpenableInteractiveObject* Door(const char* name) {
        engine::SceneObject* objects = m_Director->GetObject()->FindDescendant("InteractiveObjects", true);
        engine::SceneObject* o = objects ? objects->FindChild(name) : nullptr;
        return o ? o->GetComponent<OpenableInteractiveObject>() : nullptr;
    }
    // The yaw is local to the hinge's parent, so it tells how far the leaf has swung whichever way
    // the door itself is placed.
    float HingeYaw(OpenableInteractiveObject* door) {
        engine::SceneObject* hinge = door->GetObject()->FindChild("Hinge");
        return engine::Math::EulerAngles(hinge->GetTransform().LocalRotation()).y;
    }

    InteractiveObjectSensor* m_Scanner = nullptr;
};

TEST_F(DoorsTest, TheScannerOffersTheDoorInFrontAndLetsGoWhenThePlayerTurnsAway) {
    OpenableInteractiveObject* door = Door("StoreHallDoor");
    ASSERT_NE(door, nullptr);
    ScanListener heard;
    PutPlayerAt({-14.8f, 0.05f, 9.0f}, -90.0f); // on the square, facing the store's hall door to the west
    ASSERT_LT(m_Player->Forward().x, -0.99f);
    Step(20);
    EXPECT_EQ(m_Scanner->ActiveInteraction(), door);
    EXPECT_EQ(heard.Entered, 1);
    EXPECT_EQ(heard.LastSender, door);
    EXPECT_EQ(heard.LastPlayer, m_Player);
    EXPECT_TRUE(door->IsHighlighted()) << "near and faced";

    // Same spot, only the yaw is turned by 180 degrees, so the Leave message can come from nothing
    // but the facing.
    PutPlayerAt({-14.8f, 0.05f, 9.0f}, 90.0f);
    Step(20);
    EXPECT_EQ(m_Scanner->ActiveInteraction(), nullptr);
    EXPECT_EQ(heard.Left, 1);
    EXPECT_EQ(heard.LastSender, door);
    EXPECT_FALSE(door->IsHighlighted()) << "behind the player";

    // Out of reach along the street: nothing is offered.
    PutPlayerAt({-10.0f, 0.05f, 9.0f}, -90.0f);
    Step(20);
    EXPECT_EQ(m_Scanner->ActiveInteraction(), nullptr);
    // Entered staying at 1 shows that no new offer was sent, not even a brief one between the
    // steps.
    EXPECT_EQ(heard.Entered, 1);
}

TEST_F(DoorsTest, APlayerWalksUpToADoorPressesEAndWalksThroughIt) {
    OpenableInteractiveObject* door = Door("StoreHallDoor");
    ASSERT_NE(door, nullptr);
    PutPlayerAt({-12.0f, 0.05f, 9.0f}, -90.0f);
    // The closed door stops the player at its leaf.
    EXPECT_FALSE(WalkUntil([this] { return m_Player->Position().x < -17.2f; }, 150));
    EXPECT_GT(m_Player->Position().x, -17.0f);
    EXPECT_LT(m_Player->Position().x, -15.5f) << "walked up to the door";
    ASSERT_EQ(m_Scanner->ActiveInteraction(), door);

    Press(engine::EKey::E);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(door->GetCollider()->Enabled()) << "the swinging leaf lets the player be";
    Step(60);
    // Taking the absolute value lets the leaf swing either way: 95 and -95 both pass, give or take
    // 2 degrees.
    EXPECT_NEAR(std::abs(HingeYaw(door)), 95.0f, 2.0f) << "swung open";
    EXPECT_TRUE(door->GetCollider()->Enabled()) << "solid again after a second";

    EXPECT_TRUE(WalkUntil([this] { return m_Player->Position().x < -19.0f; }, 180)) << "through the doorway";

    // E again from inside closes it behind the player.
    PutPlayerAt({-19.0f, 0.05f, 9.0f}, 90.0f);
    // The scanner needs steps after the turn before it offers the door again; E acts on what it
    // currently offers.
    Step(20);
    ASSERT_EQ(m_Scanner->ActiveInteraction(), door);
    Press(engine::EKey::E);
    EXPECT_FALSE(door->IsOpen());
}

TEST_F(DoorsTest, ALockedDoorWaitsForItsKeyAndItsKeyOpensTheGuardsWay) {
    OpenableInteractiveObject* door = Door("WorkshopDoor");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->OffMeshLink(), nullptr);
    EXPECT_FALSE(door->OffMeshLink()->Activated());
    EXPECT_TRUE(Door("StoreroomDoor")->OffMeshLink()->Activated()) << "an unlocked door's way is open";

    PutPlayerAt({-21.0f, 0.05f, 4.0f}, 180.0f); // in the hall, facing the workshop door to the south
    Step(20);
    ASSERT_EQ(m_Scanner->ActiveInteraction(), door);
    Press(engine::EKey::E);
    EXPECT_FALSE(door->IsOpen()) << "locked";
    EXPECT_EQ(door->GetBlockingType(), InteractiveObject::EBlockingType::ActivationItems);

    // Its key lies somewhere in the level; the player takes it.
    Pickup* key = nullptr;
    // Matches by item ID, the same ID the door asks for; if several pickups carried it, the last
    // one would be used.
    for (Pickup* pickup : m_Director->Pickups()) {
        if (pickup->Settings()->ID() == door->ActivationItemID()) key = pickup;
    }
    ASSERT_NE(key, nullptr) << door->ActivationItemID() << " is placed";
    // Held up in front of the player's eyes, the key is offered and F takes it.
    auto* pickups = m_Player->GetObject()->GetComponent<PickupSensor>();
    ASSERT_NE(pickups, nullptr);
    engine::Vector3 eye = m_Player->GetCamera()->GetObject()->GetTransform().Position();
    // The player faces south, towards negative z, so one metre off eye.z is one metre ahead, and
    // 0.3 lower keeps it just under the line of sight.
    key->SetPosition({eye.x, eye.y - 0.3f, eye.z - 1.0f});
    Step(20);
    EXPECT_EQ(pickups->ActivePickup(), key);
    Press(engine::EKey::F);
    EXPECT_TRUE(m_Player->HasInventoryItem(door->ActivationItemID()));
    // Checked before E is pressed again: having the key is enough to open the guards' way, while
    // the door itself is still closed.
    EXPECT_TRUE(door->OffMeshLink()->Activated());
    Step(150);
    EXPECT_EQ(pickups->ActivePickup(), nullptr) << "taken and gone";
    Press(engine::EKey::E);
    EXPECT_TRUE(door->IsOpen());
}

TEST_F(DoorsTest, TheWrappingPressStartsOnlyWhenEIsHeldLongEnough) {
    engine::SceneObject* object = m_Director->GetObject()->FindDescendant("InteractiveObjects", true);
    object = object ? object->FindChild("WrappingMachine") : nullptr;
    ASSERT_NE(object, nullptr);
    auto* press = object->GetComponent<AnimatedInteractiveObject>();
    // The null check comes first, so a missing component fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(press && press->IsProgressiveActivation());
    PutPlayerAt({22.0f, 0.05f, 10.5f}, 0.0f);
    Step(20);
    ASSERT_EQ(m_Scanner->ActiveInteraction(), press);

    engine::Input& input = engine::Input::Instance();
    input.InjectKey(engine::EKey::E, true);
    // The key is held for 80% of the needed time, then left alone for a full duration. Together
    // that is 1.8 durations, so progress that kept running after the release would have activated
    // the press.
    Step(int(press->ActivationDuration() * 0.8f / DT));
    input.InjectKey(engine::EKey::E, false);
    Step(int(press->ActivationDuration() / DT));
    EXPECT_FALSE(press->WasActivated()) << "let go too soon";
    EXPECT_EQ(press->ActivationProgress(), 0.0f);

    input.InjectKey(engine::EKey::E, true);
    // The cast drops a fraction of a step, and the 5 extra steps make up for it so the hold surely
    // reaches the full duration.
    Step(int(press->ActivationDuration() / DT) + 5);
    input.InjectKey(engine::EKey::E, false);
    Step();
    EXPECT_TRUE(press->WasActivated());
    EXPECT_TRUE(press->IsRunning());
    EXPECT_TRUE(press->GetAnimator()->GetBool("interaction"));
}

} // namespace
