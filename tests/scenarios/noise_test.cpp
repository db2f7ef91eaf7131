// Noise in the real level, played with keys: the player walks into the tin cans on the toy hall's counter, and the
// store's guard, its back turned, comes to look at them and searches there.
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

TEST_F(NoiseScenarioTest, KnockingTheCansOffTheCounterDrawsTheGuardToThem) {
    // The guards stand still until the noise; then the store's guard acts on it.
    StartLevel(EDifficulty::Normal, true);
    Enemy* guard = GuardOf("GuardStore");
    ASSERT_NE(guard, nullptr);
    engine::SceneObject* o = m_Director->GetObject()->FindDescendant("CounterCans", true);
    auto* cans = o ? o->GetComponent<NoiseMakingItem>() : nullptr;
    ASSERT_NE(cans, nullptr);
    const engine::Vector3 onCounter = cans->Position();

    // The guard stands at the hall's north end looking north; the player comes up to the counter behind it.
    const engine::Vector3 post(-21.0f, 0.05f, 13.5f);
    guard->NavAgent()->Warp(post);
    guard->GetTransform().SetPositionAndRotation(post, engine::Math::Euler(0.0f, 0.0f, 0.0f));
    PutPlayerAt({-26.5f, 0.05f, 4.5f}, 0.0f);
    engine::Input::Instance().InjectKey(engine::EKey::W, true);
    ASSERT_TRUE(StepUntil([&] { return guard->Facts()->GetFact(EFactType::TargetObject) != nullptr; }, 2 * FPS))
        << "the guard hears the cans";
    engine::Input::Instance().InjectKey(engine::EKey::W, false);
    // The player slips out into the street before the guard has turned round; the cans come off the counter.
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
    ASSERT_TRUE(StepUntil([&] { return cans->Position().y < onCounter.y - 0.5f; }, FPS)) << "the cans fall";
    guard->StateMachine()->SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return IsIn<PursuitState>(guard); }, FPS)) << "it leaves its post";
    const float stop = guard->GetAIConfig()->PursuitStopDistance;
    ASSERT_TRUE(StepUntil([&] { return !IsIn<PursuitState>(guard); }, 20 * FPS));
    EXPECT_LT(engine::Math::Distance(guard->Position(), cans->Position()), stop + 1.0f) << "it came to the cans";
    Step();
    EXPECT_TRUE(IsIn<AlertState>(guard)) << "and searches there";
    EXPECT_TRUE(m_Director->IsGameRunning());
}

} // namespace
