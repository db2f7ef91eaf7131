// The rides and special objects, one kind at a time, placed in the running level from a fixture: the rocket
// control's countdown and its missing rocket, hanging objects that fall or stay, the car ride's seat, uses by a
// guard that give nothing, and the money manager without heaps or effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "audio/AudioManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gameplay/Money.h"
#include "gameplay/MoneyManager.h"
#include "player/EffectManager.h"
#include "support/LevelFixture.h"
#include "world/CannonInteractiveObject.h"
#include "world/CarRideInteractiveObject.h"
#include "world/HangingInteractiveObject.h"
#include "world/Pickup.h"
#include "world/PokerTableInteractiveObject.h"
#include "world/RocketLaunchControl.h"

namespace {

// Puts single objects from a fixture into a running level and uses them as the player or a guard
// would. SetUp starts the level first and then adds the objects under one root, where the tests
// look them up by name. A test calls an interaction directly, steps the level for some seconds
// where time matters, and reads the outcome from the object, the player and the level's managers.
// Missing parts are judged by the captured log, which has to name them once and no more.
class ObjectKindsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        AddAssetsFrom(MERROWBY_FIXTURES_DIR "/objects");
        StartLevel(EDifficulty::Normal, true);
        m_Root = AddObjects("templates/Kinds.json");
        ASSERT_NE(m_Root, nullptr);
    }
    // Gives null for an unknown name, so the caller's assertion reports the missing object before
    // anything uses it.
    template <class T> T* Get(const std::string& name) {
        engine::SceneObject* o = m_Root->FindChild(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Adds a half before cutting off, which rounds to the nearest whole step. At a DT of 1/60 s,
    // 2.1 s are 126 steps even if the division comes out as 125.99.
    void Wait(float seconds) { Step(int(seconds / DT + 0.5f)); }

    engine::SceneObject* m_Root = nullptr;
};

TEST_F(ObjectKindsTest, ARocketControlWithoutItsRocketSaysSoOnceAndCannotBeUsed) {
    auto* control = Get<RocketLaunchControl>("RocketAlone");
    ASSERT_NE(control, nullptr);
    // Has to exist before the first use, since the message comes only once and would otherwise be
    // lost.
    engine::LogCapture log;
    EXPECT_FALSE(control->CanInteract(m_Player));
    EXPECT_FALSE(control->Interact(m_Player));
    EXPECT_FALSE(control->Interact(m_Player));
    EXPECT_FALSE(control->IsFinished());
    EXPECT_EQ(control->Rocket(), nullptr);
    EXPECT_EQ(log.Count("no pickup of the rocket item \"InventoryItem.NoRocketHere\""), 1u);
    // Three attempts, one line in total: the repeated ones neither say it again nor log anything
    // else.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ObjectKindsTest, TheCountdownPlaysFromTheLastClipToTheFirstWithAPauseAfterEachThenTheRocketIsThePlayers) {
    // The level's own control would keep the rocket from being taken.
    engine::SceneObject* console = m_Director->GetObject()->FindDescendant("Console", true);
    ASSERT_NE(console, nullptr);
    console->GetComponent<RocketLaunchControl>()->SetIsFinished(true);
    auto* control = Get<RocketLaunchControl>("RocketThreeClips");
    ASSERT_NE(control, nullptr);
    engine::AudioSource* source = m_Director->GetAudioManager()->Interactives();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(control->Interact(m_Player));
    ASSERT_NE(control->Rocket(), nullptr);
    // Finished is already set when the countdown starts, while launching stays set until the
    // flight is over, so the two are true together here.
    EXPECT_TRUE(control->IsFinished());
    EXPECT_TRUE(control->IsLaunching());

    // How long the shared source sounds and rests, in turn, over the countdown.
    std::vector<float> runs;
    // Assumes that Interact has already started the first clip. If the source were silent at the
    // first step, a run of 0 s would come first and miss the expected 1.492 s.
    bool playing = true;
    float run = 0.0f;
    // The five expected runs add up to about 2.63 s, so all of them end within 3.5 s. What follows
    // is one more run, which the comparison leaves out.
    for (int i = 0; i < int(3.5f / DT); ++i) {
        Step();
        if (source->IsPlaying() != playing) {
            runs.push_back(run);
            playing = !playing;
            run = 0.0f;
        }
        // Counted after the check, so the step that shows a change belongs to the new run.
        run += DT;
    }
    runs.push_back(run);
    // Clips at the even places, pauses at the odd ones. A change is only seen at the end of a
    // step, hence the tolerance of two and a half steps.
    const float expected[] = {1.492f, 0.25f, 0.537f, 0.25f, 0.097f};
    ASSERT_GE(runs.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(runs[i], expected[i], 2.5f * DT) << (i % 2 ? "pause " : "clip ") << i;
    EXPECT_FALSE(m_Player->HasInventoryItem("InventoryItem.Rocket")) << "the rocket is still in the air";
    // The countdown is over by now and part of the flight may be too, so one whole flight time
    // from here is enough.
    Wait(RocketLaunchControl::FLIGHT_TIME);
    EXPECT_TRUE(m_Player->HasInventoryItem("InventoryItem.Rocket"));
    EXPECT_FALSE(control->IsLaunching());
}

TEST_F(ObjectKindsTest, AHangingObjectFallsWhenUsedUnlessItIsFixed) {
    struct Case {
        const char* Name;
        bool Falls;
    };
    for (const Case& c : {Case{"SackLoose", true}, Case{"SackFixed", false}}) {
        auto* sack = Get<HangingInteractiveObject>(c.Name);
        ASSERT_NE(sack, nullptr) << c.Name;
        float before = sack->GetTransform().Position().y;
        Wait(0.5f);
        EXPECT_FLOAT_EQ(sack->GetTransform().Position().y, before) << c.Name << " hangs until used";
        // The fixed sack accepts the use as well; only the fall tells the two apart.
        ASSERT_TRUE(sack->Interact(m_Player)) << c.Name;
        Wait(1.0f);
        float fallen = before - sack->GetTransform().Position().y;
        if (c.Falls) {
            // Free fall under normal gravity covers about 4.9 m in 1 s, so 3 m leaves room for a
            // slower start.
            EXPECT_GT(fallen, 3.0f) << c.Name;
        } else {
            EXPECT_FLOAT_EQ(fallen, 0.0f) << c.Name;
        }
    }
}

TEST_F(ObjectKindsTest, TheCarRideSeatsThePlayerOnTheSecondUseAndItsEndPutsThePlayerOut) {
    auto* car = Get<CarRideInteractiveObject>("Car");
    ASSERT_NE(car, nullptr);
    engine::SceneObject* camera = m_Player->GetCamera()->GetObject();
    using EState = CarRideInteractiveObject::EState;
    struct Use {
        EState State;
        bool Inside;
    };
    // Start, get in, get out, get in again.
    const Use uses[] = {
        {EState::Active, false}, {EState::Inside, true}, {EState::Active, false}, {EState::Inside, true}};
    // The first use only starts the ride and each later one switches between inside and outside.
    // The list ends with the player inside, which the end of the ride below depends on.
    for (const Use& use : uses) {
        ASSERT_TRUE(car->Interact(m_Player));
        EXPECT_EQ(car->State(), use.State);
        EXPECT_EQ(m_Player->InObject() == car, use.Inside);
        EXPECT_EQ(camera->GetTransform().Parent() == car->CameraHolder(), use.Inside);
    }
    EXPECT_EQ(car->VerticalLookMax().Max, 10.0f);
    // The ride's two seconds run out with the player inside.
    Wait(2.1f);
    EXPECT_EQ(car->State(), EState::Inactive);
    EXPECT_EQ(m_Player->InObject(), nullptr);
    // The camera has to return to the player's own holder, or the view would stay with the car.
    EXPECT_EQ(camera->GetTransform().Parent(), m_Player->CameraHolder());
}

TEST_F(ObjectKindsTest, UsesByAGuardSeatRememberAndRewardNobody) {
    ASSERT_FALSE(m_Director->Enemies().empty());
    Enemy* guard = m_Director->Enemies().front();
    auto* car = Get<CarRideInteractiveObject>("Car");
    auto* cannon = Get<CannonInteractiveObject>("Cannon");
    auto* poker = Get<PokerTableInteractiveObject>("Poker");
    ASSERT_TRUE(car && cannon && poker);
    // Taken before the guard's uses, to compare with afterwards.
    size_t inventory = m_Player->Inventory().size();
    for (int i = 0; i < 3; ++i) {
        car->RemoteInteraction(guard);
        cannon->RemoteInteraction(guard);
        poker->RemoteInteraction(guard);
    }
    EXPECT_EQ(car->State(), CarRideInteractiveObject::EState::Active) << "started, but nobody got in";
    EXPECT_EQ(m_Player->InObject(), nullptr);
    EXPECT_FALSE(cannon->IsPlayerCollisionIgnored());
    EXPECT_EQ(m_Player->Inventory().size(), inventory);
    // The player is rewarded and passes.
    ASSERT_TRUE(poker->Interact(m_Player));
    // Exactly one coin: the guard's three uses neither paid the player nor used up the reward.
    EXPECT_EQ(m_Player->GetInventoryItemCount("InventoryItem.Coin"), 1);
    ASSERT_TRUE(cannon->Interact(m_Player));
    EXPECT_TRUE(cannon->IsPlayerCollisionIgnored());
}

TEST_F(ObjectKindsTest, TheLevelsMoneyManagerMakesOneHiddenHeapPerWish) {
    MoneyManager* money = m_Director->GetMoneyManager();
    ASSERT_NE(money, nullptr);
    ASSERT_FALSE(m_Director->Wishlist().empty());
    // The heaps are made in advance, one for each wish, and none is in use yet.
    EXPECT_EQ(money->Cache().size(), m_Director->Wishlist().size());
    EXPECT_TRUE(money->Used().empty());
    for (Money* heap : money->Cache()) {
        EXPECT_FALSE(heap->GetObject()->ActiveSelf());
        EXPECT_EQ(heap->GetObject()->Parent(), money->GetObject());
        EXPECT_EQ(heap->Replacement, nullptr);
    }
}

TEST_F(ObjectKindsTest, AMoneyManagerWithoutHeapsSaysSoOnceAndOneWithoutEffectsPlaysNothing) {
    auto* noHeaps = Get<MoneyManager>("MoneyWithoutTemplates");
    auto* noEffects = Get<MoneyManager>("MoneyWithoutEffects");
    ASSERT_TRUE(noHeaps && noEffects);
    Pickup* gift = nullptr;
    for (Pickup* pickup : m_Director->Pickups()) {
        // Keeps the last pickup that has a wish.
        if (pickup->GetWish()) gift = pickup;
    }
    ASSERT_NE(gift, nullptr);
    // Adds up the effects in use over all pools, so the test need not know which effect is played.
    auto used = [this] {
        size_t n = 0;
        for (const EffectManager::EffectData& pool : m_Director->GetEffectManager()->Effects())
            n += pool.Used.size();
        return n;
    };
    engine::LogCapture log;
    noHeaps->Initialize(m_Director);
    noEffects->Initialize(m_Director);
    // Compares the whole log, so it also shows that the manager without effects starts silently.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"MoneyManager::OnInitialize: no money templates; the wishes get no money"});
    EXPECT_TRUE(noHeaps->Cache().empty());
    EXPECT_EQ(noEffects->Cache().size(), m_Director->Wishlist().size());

    // No step runs from here to the end, so no effect can run out between the counts.
    size_t before = used();
    noEffects->PlaceMoneyFor(gift);
    EXPECT_EQ(used(), before) << "no effect without effect entries";
    noHeaps->PlaceMoneyFor(gift);
    EXPECT_EQ(used(), before + 1) << "the heaps are not needed for the effect";
    // Placing money without heaps adds no second message.
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
