// The guards' perception in the real level: a guard facing the player notices it at once and says so in the
// message trace, one behind a shop does not, and the development view draws what every guard perceives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ai/AIStateMachine.h"
#include "ai/ComponentSensors.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/SensorEars.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnPoint.h"
#include "player/Player.h"
#include "support/GameRun.h"
#include "support/LevelFixture.h"
#include "support/ScopedRestore.h"
#include "support/TestTemp.h"

namespace {

constexpr int VIEW_FRAMES = 6; // a tenth of a second: the eyes look every frame

class PerceptionTest : public LevelTest {
protected:
    void StartLevel() {
        // The guards stay where the tests put them: their states are switched off.
        LevelTest::StartLevel(EDifficulty::DEBUG, true);
        Step(5);
    }
    static void PlaceGuard(Enemy* guard, engine::Vector3 at, engine::Vector3 facing) {
        guard->NavAgent()->Warp(at);
        guard->GetTransform().SetPositionAndRotation(at, engine::Math::LookRotation(facing - at));
        guard->Sensors()->Clean();
        guard->Facts()->Clean();
        guard->Targets()->Clean();
    }
    static bool Sees(const Enemy* guard, const Player* player) { return guard->Sensors()->Eyes()->Target() == player; }
};

TEST_F(PerceptionTest, AGuardFacingThePlayerNoticesItAtOnceAndOneBehindAShopDoesNot) {
    StartLevel();
    Enemy* facing = GuardOf("GuardFountain");
    Enemy* behind = GuardOf("GuardStore");
    ASSERT_TRUE(facing && behind);

    // The player stands in the main street; one guard looks down the street at it, the other looks at it from
    // the alley behind the bakery's block.
    const engine::Vector3 player(-1.0f, 0.0f, -20.0f);
    m_Player->GetTransform().SetPosition(player);
    PlaceGuard(facing, {0.0f, 0.0f, -10.0f}, player);
    PlaceGuard(behind, {-15.5f, 0.0f, -20.0f}, player);
    ASSERT_LT(engine::Math::Distance(behind->Position(), player), behind->Sensors()->Eyes()->MaxRange())
        << "the guard behind the shop is near enough to see the player but for the shop";
    engine::LogCapture log;
    Messages::SetTrace(true);
    ScopedRestore untrace([] { Messages::SetTrace(false); });

    EXPECT_TRUE(StepUntil([&] { return Sees(facing, m_Player); }, VIEW_FRAMES));
    EXPECT_TRUE(facing->IsAlerted());
    EXPECT_EQ(facing->Targets()->GetTarget().TargetAgent, m_Player);
    EXPECT_EQ(log.Count("of GuardFountain sees the player"), 1u) << "the trace tells who noticed the player";

    Step(60);
    EXPECT_FALSE(Sees(behind, m_Player));
    EXPECT_EQ(log.Count("of GuardStore sees the player"), 0u);
    EXPECT_FALSE(behind->IsAlerted());
    for (const Fact* fact : behind->Facts()->Facts())
        EXPECT_NE(fact->Sender, static_cast<IAIEntity*>(behind)) << "all it knows it was told";
}

TEST_F(PerceptionTest, TheDevelopmentViewDrawsEveryGuardsConeHearingAndTarget) {
    StartLevel();
    ScopedRestore undraw([] {
        ComponentSensors::SetDrawPerception(false);
        engine::DebugLines::SetEnabled(false);
        engine::DebugLines::Clear();
    });
    Enemy* facing = GuardOf("GuardFountain");
    ASSERT_NE(facing, nullptr);
    const engine::Vector3 player(-1.0f, 0.0f, -20.0f);
    m_Player->GetTransform().SetPosition(player);
    PlaceGuard(facing, {0.0f, 0.0f, -10.0f}, player);
    Step(2);
    ASSERT_TRUE(Sees(facing, m_Player));

    ComponentSensors::SetDrawPerception(true);
    engine::DebugLines::SetEnabled(true);
    engine::DebugLines::Clear();
    Step();
    const auto& lines = engine::DebugLines::Lines();
    for (Enemy* guard : m_Director->Enemies()) {
        engine::Vector3 eye = guard->Sensors()->EyesPosition()->GetTransform().Position();
        int fromEye = 0;
        for (const engine::DebugLine& line : lines)
            fromEye += engine::Math::Distance(line.From, eye) < 1e-3f ? 1 : 0;
        EXPECT_GE(fromEye, 2) << "the cone's two sides start at the eye point";
        float radius = guard->Sensors()->Ears()->Range();
        engine::Vector3 east = guard->Position() + engine::Vector3(radius, 0.1f, 0.0f);
        bool circle = false;
        for (const engine::DebugLine& line : lines)
            circle = circle || engine::Math::Distance(line.From, east) < 1e-2f;
        EXPECT_TRUE(circle) << "the hearing circle goes round at the hearing range";
    }
    bool target = false;
    engine::Vector3 eye = facing->Sensors()->EyesPosition()->GetTransform().Position();
    for (const engine::DebugLine& line : lines)
        target = target || (engine::Math::Distance(line.From, eye) < 1e-3f &&
                            engine::Math::Distance(line.To, m_Player->Position()) < 1e-3f);
    EXPECT_TRUE(target) << "a line from the eyes to the current target";
}

// The game's own trace, as a developer runs it: walking up the main street, the fountain's guard sees the player,
// chases it and catches it.
TEST(PerceptionRunTest, TheMessageTraceShowsTheFountainGuardNoticingThePlayerWalkingUpTheStreet) {
    std::string dir = (TestTemp() / "walk").string();
    std::filesystem::create_directories(dir);
    ScopedRestore cleanup([dir] { std::filesystem::remove_all(dir); });
    std::ofstream(dir + "/prefs.json") << R"({"ints": {"Difficulty": 99, "IsLegalAccepted": 1, "AdsConsent": 2}})";
    std::ofstream(dir + "/walk.input") << "150 key down W\n1500 key up W\n";
    std::string output;
    int status = RunGame("--headless --scene Merrowby --frames 1500 --dt 0.016666 --seed 3 --trace-messages --prefs " +
                             dir + "/prefs.json --input " + dir + "/walk.input",
                         &output);
    ASSERT_EQ(status, 0) << output;
    // The guard rests at the first stop of its patrol looking away, and sees the player on its way back.
    EXPECT_NE(output.find("of GuardFountain sees the player"), std::string::npos) << output;
    EXPECT_NE(output.find("of GuardFountain pursues"), std::string::npos) << output;
    EXPECT_NE(output.find("of GuardFountain attacks"), std::string::npos) << output;
}

} // namespace
