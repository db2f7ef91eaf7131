// Hiding in the real level, played with keys: a player chased through the store's toy hall slips behind the tall
// shelf, climbs into the wardrobe with the use key, and the guard that lost it searches and gives up.
#include <gtest/gtest.h>

#include "ai/AlertState.h"
#include "ai/ComponentSensors.h"
#include "ai/FactsManager.h"
#include "ai/PatrolState.h"
#include "ai/PursuitState.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "support/LevelFixture.h"
#include "world/HidingInteractiveObject.h"

namespace {

constexpr int FPS = 60;

class HidingScenarioTest : public LevelTest {
protected:
    template <class T> bool IsIn(Enemy* guard) const {
        return dynamic_cast<T*>(guard->StateMachine()->CurrentState()) != nullptr;
    }
    HidingInteractiveObject* Wardrobe(const char* name) const {
        engine::SceneObject* o = m_Director->GetObject()->FindDescendant(name, true);
        return o ? o->GetComponent<HidingInteractiveObject>() : nullptr;
    }
};

TEST_F(HidingScenarioTest, AChasedPlayerOutOfSightInTheWardrobeIsSearchedForAndGivenUp) {
    StartLevel(EDifficulty::Normal);
    Enemy* guard = GuardOf("GuardStore");
    ASSERT_NE(guard, nullptr);
    HidingInteractiveObject* wardrobe = Wardrobe("StoreWardrobe");
    ASSERT_NE(wardrobe, nullptr);
    const int lives = m_Director->Lives();

    // The guard at the hall's north end looks south; the player is in the hall 10 m off, east of the shelf.
    const engine::Vector3 post(-21.0f, 0.05f, 13.5f);
    guard->NavAgent()->Warp(post);
    guard->GetTransform().SetPositionAndRotation(post, engine::Math::Euler(0.0f, 180.0f, 0.0f));
    PutPlayerAt({-21.0f, 0.05f, 3.3f}, 270.0f);
    ASSERT_TRUE(StepUntil([&] { return IsIn<PursuitState>(guard); }, FPS)) << "the guard gives chase";

    // West along the wall behind the shelf, out of the guard's sight, to the wardrobe's doors.
    ASSERT_TRUE(WalkUntil([&] { return m_Player->Position().x < -24.8f; }, 3 * FPS));
    EXPECT_EQ(guard->Sensors()->Eyes()->Target(), nullptr) << "the shelf is between them";
    EXPECT_NE(guard->Facts()->GetFact(EFactType::TargetLost), nullptr) << "it knows where it lost the player";
    m_Player->GetTransform().SetRotation(engine::Math::Euler(0.0f, 180.0f, 0.0f));
    ASSERT_TRUE(StepUntil([&] { return m_Director->IsGameRunning() && wardrobe->IsHighlighted(); }, FPS));
    Step(12); // the scanner's next look
    Press(engine::EKey::E);
    ASSERT_TRUE(m_Player->IsHidden()) << "in the wardrobe";
    ASSERT_TRUE(wardrobe->IsPlayerInside());
    EXPECT_EQ(m_Player->GetCamera()->GetObject()->GetTransform().Parent(), wardrobe->CameraHolder());
    EXPECT_FALSE(guard->Sensors()->Eyes()->CanSeeHiddenTarget()) << "nobody watched it climb in";

    // The guard comes to where it lost the player, searches there and goes back to its rounds.
    bool searched = false;
    bool patrols = false;
    for (int frame = 0; frame < 60 * FPS && !patrols; ++frame) {
        Step();
        ASSERT_TRUE(m_Director->IsGameRunning()) << "not caught in the wardrobe";
        searched = searched || IsIn<AlertState>(guard);
        patrols = searched && IsIn<PatrolState>(guard);
    }
    EXPECT_TRUE(searched);
    EXPECT_TRUE(patrols) << "it gives up";
    EXPECT_TRUE(m_Player->IsHidden());
    EXPECT_EQ(m_Director->Lives(), lives);

    // The use key takes the player out again, looking where the view looked.
    Press(engine::EKey::E);
    EXPECT_FALSE(m_Player->IsHidden());
    EXPECT_FALSE(wardrobe->IsPlayerInside());
    EXPECT_EQ(m_Player->GetCamera()->GetObject()->GetTransform().Parent(), m_Player->CameraHolder());
}

} // namespace

// The hedge has no use of its own: on a desktop the hide key is the HUD's hide button, in and out again.
TEST_F(HidingScenarioTest, TheHideKeyTakesThePlayerIntoTheHedgeOnTheSquareAndOutAgain) {
    StartLevel(EDifficulty::DEBUG, true);
    PutPlayerAt({-12.0f, 0.05f, 18.0f}, 90.0f);
    Step(10);
    ASSERT_FALSE(m_Player->IsHidden());
    Press(engine::EKey::H);
    EXPECT_TRUE(m_Player->IsHidden()) << "in the hedge";
    Press(engine::EKey::H);
    EXPECT_FALSE(m_Player->IsHidden()) << "out again";
}
