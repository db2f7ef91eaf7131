// The rides and special objects of the real level, played with the keys: the car ride on the square, the show
// cannon in the plaza, the rocket pad, the sack in the factory, the poker table, the VIP lift doors, the hidden
// saucer, the money effect of a wished gift, and a whole game won from the first gift to the success view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/InteractiveObjectSensor.h"
#include "ai/PickupSensor.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "gameplay/MoneyManager.h"
#include "gui/views/GameSuccessView.h"
#include "player/ComponentPlayerController.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "support/LevelFixture.h"
#include "world/CannonInteractiveObject.h"
#include "world/CarRideInteractiveObject.h"
#include "world/ExitInteractiveObject.h"
#include "world/HangingInteractiveObject.h"
#include "world/Pickup.h"
#include "world/PokerTableInteractiveObject.h"
#include "world/RocketLaunchControl.h"
#include "world/UFOObject.h"
#include "world/VIPShaftDoorsInteractiObject.h"

namespace {

// Counts the secrets announced.
struct SecretListener {
    int Discovered = 0;
    // The subscription holds this object's address, so the destructor must withdraw the very same
    // pair. Only secrets announced after construction are counted, so a test creates the listener
    // before the deed it checks.
    SecretListener() { Messages::Subscribe(MessageID::Secret::Discovered, this, &SecretListener::OnDiscovered); }
    ~SecretListener() { Messages::Unsubscribe(MessageID::Secret::Discovered, this, &SecretListener::OnDiscovered); }
    void OnDiscovered(const MessageArg& /*sender*/, const MessageArg& /*payload*/) { ++Discovered; }
};

// The tests call Start() first. Until then both sensor pointers are null, and StandBefore() reads
// the scanner without a check.
class SpecialObjectsTest : public LevelTest {
protected:
    void Start(EDifficulty difficulty = EDifficulty::Normal) {
        // Seeded before the level starts, so that whatever draws from this generator during the
        // start gets the same numbers on each run.
        engine::Random::Seed(5);
        StartLevel(difficulty, true);
        m_Scanner = m_Player->GetObject()->GetComponent<InteractiveObjectSensor>();
        m_Pickups = m_Player->GetObject()->GetComponent<PickupSensor>();
        // A failed ASSERT returns from this helper only. The test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(m_Scanner && m_Pickups);
    }
    // Null means either that no object has the name or that it lacks the component, so callers
    // assert the result before use. The type matters as much as the name: one object can be asked
    // for several of its components.
    template <class T> T* Object(const std::string& name) {
        engine::SceneObject* o = m_Director->GetObject()->FindDescendant(name, true);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Hands over the item by its settings, without a Pickup of the level being used up.
    void Give(const char* itemID) {
        m_Player->PickupInventoryItem(SettingsManager::GetSettings<InventoryItemSettings>(itemID));
    }
    // Stands the player there and waits for the scanner to offer the object.
    void StandBefore(InteractiveObject* object, engine::Vector3 position, float yaw) {
        PutPlayerAt(position, yaw);
        Step(15);
        // Checked before any key is pressed, so that a badly chosen spot fails here with the
        // object's name instead of as a key press that did nothing.
        ASSERT_EQ(m_Scanner->ActiveInteraction(), object) << object->GetObject()->Name();
    }
    // The added half rounds to the nearest frame. A quotient of 71.99 gives 72 frames, where a
    // bare cast would give 71.
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }

    InteractiveObjectSensor* m_Scanner = nullptr;
    PickupSensor* m_Pickups = nullptr;
};

TEST_F(SpecialObjectsTest, TheCarRideNeedsATicketThenSeatsThePlayerWhoCannotWalkAndLetsThePlayerOut) {
    Start();
    auto* car = Object<CarRideInteractiveObject>("CarRide");
    ASSERT_NE(car, nullptr);
    StandBefore(car, {-8.6f, 0.0f, 6.0f}, 270.0f);
    // The same key is used throughout, and what it does depends on the state: refused without a
    // ticket, then Inactive to Active, Active to Inside, and Inside back to Active.
    Press(engine::EKey::E);
    EXPECT_EQ(car->State(), CarRideInteractiveObject::EState::Inactive) << "no ticket yet";
    EXPECT_EQ(car->GetBlockingType(), InteractiveObject::EBlockingType::ActivationItems);

    Give("InventoryItem.Ticket");
    Press(engine::EKey::E);
    EXPECT_EQ(car->State(), CarRideInteractiveObject::EState::Active);
    EXPECT_TRUE(car->IsRunning());
    Press(engine::EKey::E);
    ASSERT_EQ(car->State(), CarRideInteractiveObject::EState::Inside);
    EXPECT_EQ(m_Player->GetCamera()->GetObject()->GetTransform().Parent(), car->CameraHolder());
    // The seat is the reference for both walks: 40 frames of W must move the player less than 0.01
    // from it while inside, and more than 0.5 once out.
    engine::Vector3 seated = m_Player->Position();
    Hold(engine::EKey::W, 40);
    EXPECT_LT(engine::Math::Distance(m_Player->Position(), seated), 0.01f) << "no walking in the car";
    Step(15);

    Press(engine::EKey::E);
    EXPECT_EQ(car->State(), CarRideInteractiveObject::EState::Active);
    EXPECT_EQ(m_Player->InObject(), nullptr);
    EXPECT_EQ(m_Player->GetCamera()->GetObject()->GetTransform().Parent(), m_Player->CameraHolder());
    // The heading is set outright, so the walk does not depend on which way the player faces after
    // getting out.
    m_Player->GetTransform().SetRotation(engine::Math::Euler(0.0f, 180.0f, 0.0f));
    Hold(engine::EKey::W, 40);
    EXPECT_GT(engine::Math::Distance(m_Player->Position(), seated), 0.5f) << "out, the player walks again";
}

TEST_F(SpecialObjectsTest, TheCannonBlocksTheWayUntilFiredThenLetsThePlayerThroughAndIsSolidAgainBeyond) {
    Start();
    auto* cannon = Object<CannonInteractiveObject>("Cannon");
    ASSERT_NE(cannon, nullptr);
    PutPlayerAt({-21.0f, 0.0f, -34.0f}, 90.0f);
    // WalkUntil is expected to run out of its 200 frames. The attempt also brings the player up to
    // the cannon, which is why the scanner can be checked next without StandBefore().
    EXPECT_FALSE(WalkUntil([this] { return m_Player->Position().x > -17.0f; }, 200)) << "the barrel is in the way";
    ASSERT_EQ(m_Scanner->ActiveInteraction(), cannon);
    Press(engine::EKey::E);
    EXPECT_TRUE(cannon->IsPlayerCollisionIgnored());
    // The goal lies beyond the -17 that could not be reached before. Collision must be back by the
    // time x passes -13.5, or the next check fails.
    EXPECT_TRUE(WalkUntil([this] { return m_Player->Position().x > -13.5f; }, 300)) << "through the barrel";
    EXPECT_FALSE(cannon->IsPlayerCollisionIgnored()) << "a few steps past it, it is solid again";
    // Turned round to walk towards lower x. The same line at -17 now has to be out of reach from
    // the far side, which shows the barrel is solid in fact and not only by its flag.
    m_Player->GetTransform().SetRotation(engine::Math::Euler(0.0f, 270.0f, 0.0f));
    EXPECT_FALSE(WalkUntil([this] { return m_Player->Position().x < -17.0f; }, 200));
}

TEST_F(SpecialObjectsTest, TheRocketCannotBeTakenByHandButTheLaunchBringsItToThePlayer) {
    Start();
    auto* control = Object<RocketLaunchControl>("Console");
    ASSERT_NE(control, nullptr);
    Pickup* rocket = nullptr;
    for (Pickup* pickup : m_Director->Pickups()) {
        if (pickup->Settings()->ID() == "InventoryItem.Rocket") rocket = pickup;
    }
    ASSERT_NE(rocket, nullptr) << "the rocket stands on its pad";
    // Asked of the player directly, without the keys or the sensor, so the refusal cannot come
    // from standing in the wrong place.
    EXPECT_FALSE(m_Player->TakeItem(rocket)) << "not before the launch";

    StandBefore(control, {23.3f, 0.0f, 25.3f}, 45.0f);
    Press(engine::EKey::E);
    EXPECT_TRUE(control->IsFinished());
    EXPECT_TRUE(control->IsLaunching());
    // The two waits bracket the delivery: 6 s after the key the rocket has taken off but is not
    // yet owned, and by 6 + 6.5 = 12.5 s it must be in the inventory.
    Wait(6.0f);
    EXPECT_FALSE(m_Player->HasInventoryItem("InventoryItem.Rocket")) << "counting down and flying";
    EXPECT_TRUE(rocket->GetObject()->GetComponent<engine::Animator>()->GetBool("activate")) << "it took off";
    Wait(6.5f);
    EXPECT_TRUE(m_Player->HasInventoryItem("InventoryItem.Rocket"));
    EXPECT_TRUE(rocket->IsFinished());
}

TEST_F(SpecialObjectsTest, TheSackDropsToTheFactoryFloorAndThePokerTableWinsACoin) {
    Start();
    auto* sack = Object<HangingInteractiveObject>("Sack");
    ASSERT_NE(sack, nullptr);
    StandBefore(sack, {24.0f, 0.05f, 7.3f}, 0.0f);
    Press(engine::EKey::E);
    Wait(1.5f);
    EXPECT_LT(sack->GetTransform().Position().y, 1.0f) << "on the floor";
    EXPECT_TRUE(sack->IsFinished());

    auto* poker = Object<PokerTableInteractiveObject>("PokerTable");
    ASSERT_NE(poker, nullptr);
    // Counted first, so the test holds whatever number of coins the player starts with.
    int coins = m_Player->GetInventoryItemCount("InventoryItem.Coin");
    StandBefore(poker, {3.0f, 0.05f, 24.4f}, 0.0f);
    Press(engine::EKey::E);
    EXPECT_EQ(m_Player->GetInventoryItemCount("InventoryItem.Coin"), coins + 1);
    EXPECT_TRUE(poker->IsFinished());
    Press(engine::EKey::E);
    EXPECT_EQ(m_Player->GetInventoryItemCount("InventoryItem.Coin"), coins + 1) << "one hand a game";
}

TEST_F(SpecialObjectsTest, TheVIPDoorsShowTheWindowWithoutTheGoldKeyAndOpenWithIt) {
    Start();
    auto* doors = Object<VIPShaftDoorsInteractiObject>("VIPShaftDoors");
    ASSERT_NE(doors, nullptr);
    engine::Animator* animator = doors->GetAnimator();
    ASSERT_NE(animator, nullptr);
    engine::SceneObject* shutter = doors->GetObject()->FindChild("Shutter");
    engine::SceneObject* left = doors->GetObject()->FindChild("DoorLeft");
    ASSERT_TRUE(shutter && left);
    // Both rest positions are read before the first key press, because the later checks measure
    // movement against them and not against fixed coordinates.
    float shut = shutter->GetTransform().LocalPosition().y;
    float closed = left->GetTransform().LocalPosition().x;

    StandBefore(doors, {2.6f, 0.0f, -24.6f}, 90.0f);
    Press(engine::EKey::E);
    EXPECT_TRUE(animator->GetBool("refuse"));
    Wait(0.5f);
    EXPECT_GT(shutter->GetTransform().LocalPosition().y, shut + 0.2f) << "the window is open";
    Wait(1.6f);
    // By now 0.5 + 1.6 = 2.1 s have passed since the key, time enough for the refusal to clear
    // itself and the shutter to come back down.
    EXPECT_FALSE(animator->GetBool("refuse")) << "and shut again";
    EXPECT_NEAR(shutter->GetTransform().LocalPosition().y, shut, 0.01f);
    EXPECT_NEAR(left->GetTransform().LocalPosition().x, closed, 0.01f) << "the doors stay closed";

    // The player has not moved since the refusal, so the next press meets the same doors and the
    // key is the only difference.
    Give("InventoryItem.KeyGold");
    Press(engine::EKey::E);
    EXPECT_TRUE(animator->GetBool("open"));
    Wait(1.5f);
    EXPECT_LT(left->GetTransform().LocalPosition().x, closed - 0.7f) << "slid open";
    EXPECT_TRUE(doors->IsFinished());
}

TEST_F(SpecialObjectsTest, TheSaucerIsASecretFoundOnceWithItsJingleAfterTheDelay) {
    Start();
    SecretListener secrets;
    auto* ufo = Object<UFOObject>("UFO");
    // Both pointers lead to the same object: the scanner offers its InteractiveObject, while the
    // UFOObject keeps the state of the secret.
    auto* knock = Object<InteractiveObject>("UFO");
    ASSERT_TRUE(ufo && knock);
    // The saucer and the gallery's hidden nook.
    ASSERT_EQ(m_Director->Secrets().size(), 2u);
    EXPECT_FALSE(ufo->IsDiscovered());
    StandBefore(knock, {-29.0f, 0.0f, 24.6f}, 0.0f);
    Press(engine::EKey::E);
    EXPECT_TRUE(ufo->IsDiscovered());
    EXPECT_EQ(secrets.Discovered, 1);
    EXPECT_FALSE(ufo->IsSoundFinished()) << "the jingle waits a second";
    Wait(1.2f);
    EXPECT_TRUE(ufo->IsSoundFinished());
    Press(engine::EKey::E);
    // Waits as long again as the jingle's delay, so that a late second announcement would still be
    // counted.
    Wait(1.0f);
    EXPECT_EQ(secrets.Discovered, 1) << "found once";
}

TEST_F(SpecialObjectsTest, TakingAWishedGiftPlaysTheMoneyEffectWhereItWasAndATakenToolDoesNot) {
    Start();
    // Lists the money effects in use at the moment of the call. Pools are matched by the start of
    // their template's path, so variants with a longer name count too, and a pool without a
    // template is skipped.
    auto playing = [this] {
        std::vector<GameplayEffect*> money;
        for (const EffectManager::EffectData& pool : m_Director->GetEffectManager()->Effects()) {
            if (pool.Template && pool.Template->Path().find("templates/effects/Money") == 0)
                money.insert(money.end(), pool.Used.begin(), pool.Used.end());
        }
        return money;
    };
    Pickup* gift = nullptr;
    Pickup* tool = nullptr;
    // The search itself takes the gift: TakeItem runs in the condition, and once one succeeds the
    // test on gift stops further takes. A wished gift that is refused falls through to the coin
    // check. The coin is only remembered here and taken later.
    for (Pickup* pickup : m_Director->Pickups()) {
        // The first wished gift that needs no tool.
        if (!gift && pickup->GetWish() && m_Player->TakeItem(pickup)) {
            gift = pickup;
        } else if (!tool && pickup->Settings()->ID() == "InventoryItem.Coin") {
            tool = pickup;
        }
    }
    ASSERT_NE(gift, nullptr);
    std::vector<GameplayEffect*> effects = playing();
    // Exactly one, so the refused attempts before it must not have started an effect either.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_LT(engine::Math::Distance(effects[0]->GetTransform().Position(), gift->Position()), 0.01f);
    ASSERT_NE(tool, nullptr);
    // The gift's effect has to leave the used list first, or it would be mistaken for one started
    // by the coin.
    Step(120);
    ASSERT_TRUE(playing().empty()) << "the effect has played";
    EXPECT_TRUE(m_Player->TakeItem(tool));
    EXPECT_TRUE(playing().empty()) << "no money for a coin";
}

TEST_F(SpecialObjectsTest, AWholeGameIsWonByTakingGiftsWithFAndLeavingThroughTheGate) {
    Start(EDifficulty::Easy);
    ComponentPlayerController* controller = m_Player->PlayerController();
    // Eyes down at the floor in front of the feet, where gifts lie.
    for (int i = 0; i < 200 && controller->VerticalLook() < 45.0f; ++i) {
        // A negative vertical movement raises VerticalLook, which grows downwards. The loop is
        // capped at 200 frames, so a look that does not respond ends in the assertion below and
        // not in an endless loop.
        engine::Input::Instance().InjectMouseMove(engine::Vector2(640, 360), engine::Vector2(0.0f, -40.0f));
        Step();
    }
    ASSERT_GE(controller->VerticalLook(), 45.0f);
    int required = m_Director->MinWishesToFulfill();
    // With nothing required the loop below would stop at once and the game would be won without a
    // single gift.
    ASSERT_GT(required, 0);
    for (Pickup* gift : m_Director->Pickups()) {
        // Stops at the exact number, which the check after the loop relies on.
        if (m_Player->WishesFulfilled() >= required) break;
        if (!gift->GetWish() || gift->IsFinished()) continue;
        // From whichever side is clear.
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            // The player stands 1.3 behind the gift along its own line of sight. At yaw 90 the
            // offset (0, 0, -1.3) turns into (-1.3, 0, 0), so it stands at lower x and looks
            // towards higher x, at the gift.
            engine::Vector3 away = engine::Math::Euler(0.0f, yaw, 0.0f) * engine::Vector3(0.0f, 0.0f, -1.3f);
            engine::Vector3 at = gift->Position() + away;
            PutPlayerAt({at.x, gift->Position().y, at.z}, yaw);
            Step(15);
            // Keeps the first side from which the sensor offers this very gift and not a
            // neighbour. If none does, the player is left at the last side and the count below
            // fails with the gift's ID.
            if (m_Pickups->ActivePickup() == gift) break;
        }
        int before = m_Player->WishesFulfilled();
        Press(engine::EKey::F);
        EXPECT_EQ(m_Player->WishesFulfilled(), before + 1) << gift->Settings()->ID();
    }
    ASSERT_EQ(m_Player->WishesFulfilled(), required);
    for (int i = 0; i < 200 && controller->VerticalLook() > 0.0f; ++i) {
        // Raises the look to level again before the walk to the gate. It may end slightly above
        // level, as each frame moves it by a whole step.
        engine::Input::Instance().InjectMouseMove(engine::Vector2(640, 360), engine::Vector2(0.0f, 40.0f));
        Step();
    }
    auto* gate = Object<ExitInteractiveObject>("ExitGate");
    ASSERT_NE(gate, nullptr);
    PutPlayerAt({0.0f, 0.0f, -35.0f}, 180.0f);
    // The result is not used, because the assertion after it checks the same condition.
    WalkUntil([this, gate] { return m_Scanner->ActiveInteraction() == gate; }, 300);
    ASSERT_EQ(m_Scanner->ActiveInteraction(), gate);
    Press(engine::EKey::E);
    EXPECT_FALSE(m_Director->IsGameRunning());
    GameSuccessView* view = nullptr;
    ASSERT_TRUE(StepUntil([&view] {
        // Looked up again on every frame until it is open. The pointer is captured by reference,
        // so it is still set after the wait.
        view = engine::World::Instance().FindComponent<GameSuccessView>();
        return view && view->IsOpened();
    }));
    // Copies the view pointer, so it has to be defined after the wait has filled it. A missing
    // label gives a readable mismatch instead of a null access.
    auto text = [view](const char* name) {
        auto* label = view->GetObject()->GetComponentInChildren<engine::Text>(name, true);
        return label ? label->GetText() : std::string("(none)");
    };
    // The view was filled before this read, so the texts agree only if the play time has not moved
    // on to another displayed value since the win.
    EXPECT_EQ(text("TextPlayTime"), GameSuccessView::FormatPlayTime(m_Director->PlayTime()));
    EXPECT_GT(m_Director->PlayTime(), 1.0f);
    EXPECT_EQ(text("TextDifficulty"), "Easy");
    // The total of 2 is the number of secrets the saucer test counts in the level.
    EXPECT_EQ(text("TextCounter"), "0 / 2") << "neither the saucer nor the gallery's nook was found";
}

} // namespace
