// Noise in the real level, played with keys: the player walks into the toy drum on the factory office's desk, and the
// factory's guard, out in the hall, comes to look at it and searches there.
#include <gtest/gtest.h>

#include "ai/AIConfig.h"
#include "ai/AlertState.h"
#include "ai/FactsManager.h"
#include "ai/PursuitState.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "support/LevelFixture.h"
#include "world/NoiseMakingItem.h"

namespace {

constexpr int FPS = 60;

class NoiseScenarioTest : public LevelTest {
protected:
    template <class T> bool IsIn(Enemy* guard) const {
        return dynamic_cast<T*>(guard->StateMachine()->CurrentState()) != nullptr;
    }
};

TEST_F(NoiseScenarioTest, KnockingTheDrumOffTheDeskDrawsTheGuardToIt) {
    // The guards stand still until the noise; then the store's guard acts on it.
    StartLevel(EDifficulty::Normal, true);
    Enemy* guard = GuardOf("GuardFactory");
    ASSERT_NE(guard, nullptr);
    engine::SceneObject* o = m_Director->GetObject()->FindDescendant("DeskDrum", true);
    auto* drum = o ? o->GetComponent<NoiseMakingItem>() : nullptr;
    ASSERT_NE(drum, nullptr);
    const engine::Vector3 onDesk = drum->Position();

    // The guard stands in the factory hall beyond the office wall; the player comes up to the desk from the east.
    const engine::Vector3 post(25.0f, 0.05f, 10.0f);
    guard->NavAgent()->Warp(post);
    guard->GetTransform().SetPositionAndRotation(post, engine::Math::Euler(0.0f, 0.0f, 0.0f));
    PutPlayerAt({24.0f, 0.05f, -6.0f}, 270.0f);
    engine::Input::Instance().InjectKey(engine::EKey::W, true);
    ASSERT_TRUE(StepUntil([&] { return guard->Facts()->GetFact(EFactType::TargetObject) != nullptr; }, 2 * FPS))
        << "the guard hears the drum";
    engine::Input::Instance().InjectKey(engine::EKey::W, false);
    // The player slips out into the street before the guard comes; the drum rolls off the desk.
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
    ASSERT_TRUE(StepUntil([&] { return drum->Position().y < onDesk.y - 0.5f; }, FPS)) << "the drum falls";
    guard->StateMachine()->SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return IsIn<PursuitState>(guard); }, FPS)) << "it leaves its post";
    const float stop = guard->GetAIConfig()->PursuitStopDistance;
    ASSERT_TRUE(StepUntil([&] { return !IsIn<PursuitState>(guard); }, 30 * FPS));
    EXPECT_LT(engine::Math::Distance(guard->Position(), drum->Position()), stop + 1.0f) << "it came to the drum";
    Step();
    EXPECT_TRUE(IsIn<AlertState>(guard)) << "and searches there";
    EXPECT_TRUE(m_Director->IsGameRunning());
}

} // namespace
