// The town gate in the real level: it refuses the player, showing how many wishes are still missing, until the
// difficulty's share of the wish list is fulfilled, and then using it ends the game in success.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "ai/InteractiveObjectSensor.h"
#include "core/GameSettings.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "gui/views/GameSuccessView.h"
#include "player/Player.h"
#include "support/LevelFixture.h"
#include "world/ExitInteractiveObject.h"
#include "world/Pickup.h"

namespace {

// The share of the wish list a difficulty asks, truncated; an empty list leaves the exit open from the start.
TEST(ExitWishesTest, TheDifficultysShareOfTheWishListIsTruncated) {
    struct Case {
        float Fraction;
        int Wishes;
        int Required;
    };
    const Case cases[] = {
        {0.7f, 10, 7}, {0.7f, 4, 2},  {0.7f, 5, 3},    {0.7f, 0, 0},   {0.5f, 3, 1},
        {0.6f, 5, 3},  {0.85f, 7, 5}, {0.85f, 20, 17}, {0.7f, 30, 21}, {1.0f, 6, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameplayDirector::MinWishesFor(c.Fraction, c.Wishes), c.Required) << c.Fraction << " of " << c.Wishes;
}

class ExitTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::Random::Seed(23);
        // Nobody catches the player on its way to the gate.
        StartLevel(EDifficulty::Normal, true);
        m_Scanner = m_Player->GetObject()->GetComponent<InteractiveObjectSensor>();
        ASSERT_NE(m_Scanner, nullptr);
        engine::SceneObject* gate = m_Director->GetObject()->FindDescendant("ExitGate", true);
        m_Exit = gate ? gate->GetComponent<ExitInteractiveObject>() : nullptr;
        ASSERT_NE(m_Exit, nullptr);
    }
    // Takes one more wished gift that is still wished for; false when none is left.
    bool FulfilOneWish() {
        int before = m_Player->WishesFulfilled();
        for (Pickup* pickup : m_Director->Pickups()) {
            if (!pickup->GetWish()) continue;
            m_Player->TakeItem(pickup);
            if (m_Player->WishesFulfilled() > before) return true;
        }
        return false;
    }
    GameSuccessView* OpenSuccessView() {
        GameSuccessView* view = engine::World::Instance().FindComponent<GameSuccessView>();
        return view && view->IsOpened() ? view : nullptr;
    }

    InteractiveObjectSensor* m_Scanner = nullptr;
    ExitInteractiveObject* m_Exit = nullptr;
};

TEST_F(ExitTest, TheGateRefusesWithTheMissingWishesUntilEnoughAreFulfilled) {
    const auto* normal = m_Director->GetGameSettings()->GetDificultySettings(EDifficulty::Normal);
    ASSERT_NE(normal, nullptr);
    int required = GameplayDirector::MinWishesFor(normal->MinWishesToFulfill, int(m_Director->Wishlist().size()));
    ASSERT_GT(required, 0);
    EXPECT_EQ(m_Director->MinWishesToFulfill(), required);
    for (int fulfilled = 0; fulfilled < required; ++fulfilled) {
        ASSERT_EQ(m_Player->WishesFulfilled(), fulfilled);
        EXPECT_EQ(m_Exit->GetBlockingType(), InteractiveObject::EBlockingType::WaitingForWinish) << fulfilled;
        EXPECT_EQ(m_Exit->Label(), std::to_string(required - fulfilled)) << "the hint: wishes still missing";
        EXPECT_FALSE(m_Exit->Interact(m_Player)) << fulfilled << " of " << required;
        EXPECT_TRUE(m_Director->IsGameRunning());
        ASSERT_TRUE(FulfilOneWish());
    }
    EXPECT_EQ(m_Exit->GetBlockingType(), InteractiveObject::EBlockingType::None);
    EXPECT_EQ(m_Exit->Label(), "0");
    EXPECT_TRUE(m_Exit->Interact(m_Player));
    EXPECT_FALSE(m_Director->IsGameRunning()) << "the game ends at once";
    Step();
    EXPECT_NE(OpenSuccessView(), nullptr);
}

TEST_F(ExitTest, APlayerWalksToTheGateIsRefusedThenFulfilsTheWishesAndLeavesInSuccess) {
    // From the spawn in the entrance plaza, turned round to face the gate in the south wall.
    m_Player->GetTransform().SetPositionAndRotation(m_Player->Position(), engine::Math::Euler(0.0f, 180.0f, 0.0f));
    Step(3);
    EXPECT_FALSE(WalkUntil([this] { return m_Player->Position().z < -39.5f; }, 400)) << "the bars stop the player";
    EXPECT_LT(m_Player->Position().z, -38.0f) << "walked up to the gate";
    ASSERT_EQ(m_Scanner->ActiveInteraction(), m_Exit);

    Press(engine::EKey::E);
    EXPECT_TRUE(m_Director->IsGameRunning()) << "not enough wishes yet";
    EXPECT_EQ(OpenSuccessView(), nullptr);

    while (!m_Director->CanFinishGame())
        ASSERT_TRUE(FulfilOneWish());
    Step(3);
    ASSERT_EQ(m_Scanner->ActiveInteraction(), m_Exit);
    Press(engine::EKey::E);
    EXPECT_FALSE(m_Director->IsGameRunning());
    GameSuccessView* view = nullptr;
    for (int i = 0; i < 120 && !view; ++i) {
        view = OpenSuccessView();
        Step();
    }
    EXPECT_NE(view, nullptr) << "the success view opens";
}

} // namespace
