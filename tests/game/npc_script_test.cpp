// A bystander playing the script of its spawn point in the running level: walking to a marker at its pace, idling
// for the whole step, turning to a marker until it nearly faces it, skipping steps it cannot do, and nothing more
// once a step has sent it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIScriptCommandManager.h"
#include "ai/NPC.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gameplay/NPCSpawnPoint.h"
#include "gameplay/SpawnManager.h"
#include "support/LevelFixture.h"

namespace {

class NPCScriptTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        AddAssetsFrom(MERROWBY_FIXTURES_DIR "/zones");
        StartLevel(EDifficulty::DEBUG, true);
        m_Root = AddObjects("templates/Scripts.json");
        ASSERT_NE(m_Root, nullptr);
        // The player out of the way, on the far side of the plaza.
        PutPlayerAt({10.0f, 0.05f, -30.0f}, 0.0f);
    }
    // The shopper sent out with the script of this spawn point.
    NPC* Send(const std::string& point) {
        SpawnManager* spawner = m_Director->GetSpawnManager();
        spawner->SpawnNPC(m_Root->FindChild(point)->GetComponent<NPCSpawnPoint>());
        for (NPC* npc : spawner->SpawnedNPCs()) {
            if (npc->GetSpawnPoint() && npc->GetSpawnPoint()->GetObject()->Name() == point) return npc;
        }
        return nullptr;
    }
    bool IsOut(NPC* npc) const {
        const std::vector<NPC*>& out = m_Director->GetSpawnManager()->SpawnedNPCs();
        return std::find(out.begin(), out.end(), npc) != out.end();
    }
    static ECommandType Running(NPC* npc) {
        AIScriptCommand* command = npc->GetObject()->GetComponent<AIScriptCommandManager>()->CurrentCommand();
        return command ? command->Type() : ECommandType(-1);
    }
    engine::Vector3 Marker(const std::string& name) const { return m_Root->FindChild(name)->GetTransform().Position(); }

    engine::SceneObject* m_Root = nullptr;
};

TEST_F(NPCScriptTest, ABystanderWalksToItsMarkerIdlesTheWholeStepAndLeavesWithNothingAfter) {
    NPC* npc = Send("WalkIdleLeave");
    ASSERT_NE(npc, nullptr);
    ASSERT_EQ(Running(npc), ECommandType::GoTo);
    // A speed of 0 walks at 1.5 m/s: 6 m take about 4 s.
    engine::Vector3 start = npc->Position();
    int walking = 0;
    while (Running(npc) == ECommandType::GoTo && walking < 900) {
        Step();
        ++walking;
    }
    float seconds = float(walking) * DT;
    EXPECT_GT(seconds, 3.2f);
    EXPECT_LT(seconds, 5.5f);
    engine::Vector3 offset = Marker("A") - npc->Position();
    offset.y = 0.0f;
    EXPECT_LE(engine::Math::Magnitude(offset), 0.5f + 0.05f);
    EXPECT_GT(engine::Math::Distance(start, npc->Position()), 5.0f);
    // Idle plays on every frame of its 3 s, although the animator forgets its flags each frame.
    ASSERT_EQ(Running(npc), ECommandType::Idle);
    int idling = 0;
    while (Running(npc) == ECommandType::Idle && idling < 400) {
        EXPECT_TRUE(npc->GetAnimator()->GetBool("Idle")) << "frame " << idling;
        Step();
        ++idling;
    }
    EXPECT_NEAR(float(idling) * DT, 3.0f, 0.05f);
    // The despawn step takes it away; the step after it never runs.
    Step(3);
    EXPECT_FALSE(IsOut(npc));
    EXPECT_FALSE(npc->GetObject()->ActiveSelf());
    Step(60);
    EXPECT_FALSE(m_Root->FindChild("FlagAfter")->ActiveSelf());
}

TEST_F(NPCScriptTest, ATurnGoesOnPastItsDurationUntilTheBystanderNearlyFacesTheMarker) {
    NPC* npc = Send("Turn");
    ASSERT_NE(npc, nullptr);
    Step();
    // Facing east, the marker due north: 90 degrees to go, about 8 percent of what is left each frame at speed 5.
    auto angleLeft = [&] { return engine::Math::Angle(npc->Forward(), Marker("North") - npc->Position()); };
    float before = angleLeft();
    Step();
    float after = angleLeft();
    EXPECT_NEAR(after / before, 1.0f - 5.0f * DT, 0.03f);
    EXPECT_EQ(Running(npc), ECommandType::RotateTo);
    ASSERT_TRUE(StepUntil([&] { return m_Root->FindChild("FlagTurned")->ActiveSelf(); }, 300));
    EXPECT_LT(angleLeft(), 10.0f);
}

TEST_F(NPCScriptTest, StepsWithoutAMarkerOrAnObjectAreSkippedAndTheScriptGoesOn) {
    NPC* npc = Send("Broken");
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(StepUntil([&] { return m_Root->FindChild("FlagSkipped")->ActiveSelf(); }, 10));
}

} // namespace
