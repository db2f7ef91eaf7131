// The guards' states in the real level on Normal: a guard that sees the player chases it at its run speed and
// catches it, the game halts for the busted sequence and a life goes; a guard that sees nobody walks its patrol
// route and rests at each stop; the machine's rules of choosing and leaving states hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/AIConfig.h"
#include "ai/AIStateMachine.h"
#include "ai/AlertState.h"
#include "ai/AttackState.h"
#include "ai/Blackboard.h"
#include "ai/ComponentSensors.h"
#include "ai/ComponentSpeaker.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/IdleState.h"
#include "ai/PatrolState.h"
#include "ai/PursuitState.h"
#include "ai/SensorEyes.h"
#include "ai/SensorWaypoints.h"
#include "ai/TargetsManager.h"
#include "ai/Waypoint.h"
#include "core/AgentSettings.h"
#include "core/EmoteSettings.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnPoint.h"
#include "gui/views/BustedView.h"
#include "player/Player.h"
#include "support/GameFixture.h"
#include "support/TestHidingPlace.h"
#include "world/OpenableInteractiveObject.h"

namespace {

constexpr int FPS = 60;

class GuardStatesTest : public GameTest {
protected:
    void StartLevel() {
        UserSettings::SetDifficulty(EDifficulty::Normal);
        engine::SceneManager::LoadScene("Merrowby");
        ASSERT_TRUE(StepUntil(
            [this] {
                m_Director = engine::World::Instance().FindComponent<GameplayDirector>();
                return m_Director && m_Director->IsGameRunning();
            },
            100000));
        m_Player = m_Director->GetPlayer();
        ASSERT_NE(m_Player, nullptr);
        m_Guard = GuardOf("GuardFountain");
        ASSERT_NE(m_Guard, nullptr);
        ASSERT_NE(m_Guard->StateMachine(), nullptr);
    }
    Enemy* GuardOf(const std::string& spawnPoint) const {
        for (Enemy* guard : m_Director->Enemies()) {
            if (guard->GetSpawnPoint() && guard->GetSpawnPoint()->GetObject()->Name() == spawnPoint) return guard;
        }
        return nullptr;
    }
    template <class T> bool IsIn() const { return dynamic_cast<T*>(m_Guard->StateMachine()->CurrentState()); }

    GameplayDirector* m_Director = nullptr;
    Player* m_Player = nullptr;
    Enemy* m_Guard = nullptr;
};

TEST_F(GuardStatesTest, AGuardThatSeesThePlayerRunsAfterItCatchesItAndTheGameCountsTheCatch) {
    StartLevel();
    const int lives = m_Director->Lives();
    // The fountain guard looks down the main street; the player steps into it 10 m in front of the guard.
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, m_Guard->Position().z - 10.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    EXPECT_TRUE(m_Guard->IsPursuit());
    EXPECT_FLOAT_EQ(m_Guard->NavAgent()->Speed(), m_Guard->Settings()->RunSpeed);
    const EmoteSettings* alert = SettingsManager::GetSettings<EmoteSettings>(m_Guard->GetAIConfig()->AlertEmoteID);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(m_Guard->StateMachine()->FindState<PursuitState>()->Speeches, alert->Sounds.Clips)
        << "the chase's voice lines are the alert's";
    EXPECT_TRUE(m_Guard->Speaker()->Audio()->IsPlaying()) << "the alert shout";

    // It follows the player that walks off sideways: the destination is renewed each frame.
    m_Player->GetTransform().SetPosition(m_Player->Position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    Step(2);
    EXPECT_LT(engine::Math::Distance(m_Guard->NavAgent()->Destination(), m_Player->Position()), 0.5f);

    const float catchRange = m_Guard->GetAIConfig()->CatchRange;
    ASSERT_TRUE(StepUntil([this] { return !m_Director->IsGameRunning(); }, 8 * FPS)) << "caught within 8 s";
    EXPECT_TRUE(IsIn<AttackState>());
    EXPECT_LE(engine::Math::Distance(m_Guard->Position(), m_Player->Position()), catchRange + 0.2f);
    EXPECT_TRUE(m_Guard->Audio()->IsPlaying()) << "the attack shout";
    if (BustedView* busted = Find<BustedView>()) {
        EXPECT_TRUE(busted->IsOpened());
    }

    // While the game is halted the guard stops (after braking) and its attack does not run out, though it lasts
    // 1.5 s.
    Step(FPS / 2);
    const engine::Vector3 standing = m_Guard->Position();
    Step(FPS + FPS / 2);
    EXPECT_FALSE(m_Director->IsGameRunning());
    EXPECT_TRUE(IsIn<AttackState>());
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), standing), 0.05f);
    EXPECT_TRUE(m_Guard->NavAgent()->IsStopped());

    // The busted sequence ends with a life less; the guard starts afresh at its post.
    ASSERT_TRUE(StepUntil([this] { return m_Director->IsGameRunning(); }, 10 * FPS));
    EXPECT_EQ(m_Director->Lives(), lives - 1);
    Step();
    EXPECT_FALSE(IsIn<AttackState>());
    EXPECT_FALSE(m_Guard->IsPursuit());
}

TEST_F(GuardStatesTest, APlayerOutOfReachIsNotCaughtAndAGuardThatForgetsItStopsChasing) {
    StartLevel();
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, m_Guard->Position().z - 10.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    EXPECT_FALSE(m_Guard->StateMachine()->FindState<AttackState>()->IsValid()) << "10 m is out of reach";
    m_Player->GetTransform().SetPosition({0.0f, 0.0f, -34.0f});
    m_Guard->Sensors()->Clean();
    m_Guard->Facts()->Clean();
    m_Guard->Targets()->Clean();
    Step();
    EXPECT_FALSE(IsIn<PursuitState>());
    EXPECT_FLOAT_EQ(m_Guard->NavAgent()->Speed(), m_Guard->Settings()->Speed) << "walking again";
    EXPECT_TRUE(m_Director->IsGameRunning());
}

TEST_F(GuardStatesTest, AGuardThatSeesNobodyWalksItsRouteAndRestsAtEachStop) {
    StartLevel();
    AIConfig* config = m_Guard->GetAIConfig();
    config->IdleDuration = {8.0f, 8.0f};
    SensorWaypoints* route = m_Guard->Sensors()->WayPoints();
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, FPS));
    ASSERT_NE(route->CurrentWaypoint(), nullptr);
    const engine::Vector3 first = route->CurrentWaypoint()->Position();
    const engine::Vector3 from = m_Guard->Position();
    EXPECT_GT(engine::Math::Distance(from, first), 3.0f);

    ASSERT_TRUE(StepUntil([this] { return !IsIn<PatrolState>(); }, 30 * FPS)) << "it arrives";
    EXPECT_LT(engine::Math::Distance(m_Guard->Position(), first), config->PursuitStopDistance + 0.1f);
    EXPECT_TRUE(IsIn<IdleState>());
    EXPECT_EQ(route->CurrentWaypoint(), nullptr) << "the stop is given back";

    // The rest after a stop is at most 5 s, yet the resting guard is not taken from its idle period.
    Step(6 * FPS);
    EXPECT_TRUE(m_Guard->StateMachine()->FindState<PatrolState>()->IsValid());
    EXPECT_TRUE(IsIn<IdleState>());
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, 3 * FPS));
    ASSERT_NE(route->CurrentWaypoint(), nullptr);
    EXPECT_NE(route->CurrentWaypoint()->Position(), first) << "on to the next stop";
    EXPECT_FALSE(m_Director->IsPursuit());
}

TEST_F(GuardStatesTest, APausedGameStandsTheGuardsStill) {
    StartLevel();
    ASSERT_TRUE(StepUntil([this] { return IsIn<PatrolState>(); }, FPS));
    Step(FPS);
    m_Director->Pause(true);
    Step();
    const engine::Vector3 at = m_Guard->Position();
    Step(2 * FPS);
    EXPECT_EQ(m_Guard->Position(), at);
    EXPECT_TRUE(IsIn<PatrolState>());
    m_Director->Pause(false);
    Step(FPS);
    EXPECT_GT(engine::Math::Distance(m_Guard->Position(), at), 0.5f);
}

TEST_F(GuardStatesTest, WithNoStateWantingToRunTheGuardIdlesAnyway) {
    StartLevel();
    Step();
    // Charmed by a decoy that is not there: no state of the guard's wants to run.
    m_Guard->GetBlackboard()->CharmTime = 100.0f;
    ASSERT_TRUE(StepUntil([this] { return IsIn<IdleState>(); }, 30 * FPS));
    Step(FPS);
    EXPECT_TRUE(IsIn<IdleState>());
    EXPECT_FALSE(m_Guard->StateMachine()->CurrentState()->IsValid());
}

TEST_F(GuardStatesTest, APlayerHidingOutOfReachOfTheGuardsEyesIsNotCaughtButOneHidingUnderThemIs) {
    StartLevel();
    TestHidingPlace* hiding = m_Player->GetObject()->GetScene()->CreateObject("Hide")->AddComponent<TestHidingPlace>();
    const engine::Vector3 post = m_Guard->Position();
    // Seen hiding 10 m away the player is lost: the chase ends and the guard never comes to catch it.
    m_Player->GetTransform().SetPosition({post.x, 0.0f, post.z - 10.0f});
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    hiding->GetTransform().SetPosition(m_Player->Position());
    hiding->Enter(m_Player);
    ASSERT_TRUE(m_Player->IsHidden());
    ASSERT_TRUE(StepUntil([this] { return !IsIn<PursuitState>(); }, FPS / 2));
    Step(8 * FPS);
    EXPECT_TRUE(m_Director->IsGameRunning()) << "not caught";
    EXPECT_FALSE(IsIn<AttackState>());
    hiding->Exit();

    // Seen hiding 4 m away the guard keeps after the player and catches it in its hiding place (in the street,
    // clear of the fountain).
    const engine::Vector3 street(0.0f, 0.0f, -8.0f);
    m_Guard->Sensors()->Clean();
    m_Guard->Facts()->Clean();
    m_Guard->Targets()->Clean();
    m_Guard->NavAgent()->Warp(street);
    m_Guard->GetTransform().SetPositionAndRotation(street, engine::Math::LookRotation(engine::Vector3(0, 0, -1)));
    m_Player->GetTransform().SetPosition(street + engine::Vector3(0.0f, 0.0f, -4.0f));
    ASSERT_TRUE(StepUntil([this] { return IsIn<PursuitState>(); }, FPS / 2));
    hiding->GetTransform().SetPosition(m_Player->Position());
    hiding->Enter(m_Player);
    ASSERT_TRUE(StepUntil([this] { return !m_Director->IsGameRunning(); }, 4 * FPS)) << "caught in hiding";
    EXPECT_TRUE(IsIn<AttackState>());
}

TEST_F(GuardStatesTest, AGuardGoingWhereThePlayerWasLostOpensAClosedDoorOnItsWayAndGoesThrough) {
    StartLevel();
    Enemy* guard = GuardOf("GuardStore");
    ASSERT_NE(guard, nullptr);
    engine::SceneObject* objects = m_Director->GetObject()->FindDescendant("InteractiveObjects", true);
    engine::SceneObject* doorObject = objects ? objects->FindChild("StoreroomDoor") : nullptr;
    auto* door = doorObject ? doorObject->GetComponent<OpenableInteractiveObject>() : nullptr;
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->IsOpen());

    // In the store's hall north of the storeroom door; the player was last seen in the storeroom behind it.
    const engine::Vector3 hall(-29.0f, 0.05f, 5.0f), room(-29.0f, 0.05f, -5.0f);
    guard->NavAgent()->Warp(hall);
    guard->GetTransform().SetPositionAndRotation(hall, engine::Math::LookRotation(room - hall));
    Fact& lost = FactsManager::GetEmptyFact();
    lost.Type = EFactType::TargetLost;
    lost.Sender = guard;
    lost.Lifetime = 30.0f;
    lost.Position = room;
    guard->Facts()->AddFact(lost, false);
    auto pursuing = [guard] {
        return guard->StateMachine()->CurrentState() == guard->StateMachine()->FindState<PursuitState>();
    };
    ASSERT_TRUE(StepUntil(pursuing, FPS / 2));

    ASSERT_TRUE(StepUntil([door] { return door->IsOpen(); }, 5 * FPS)) << "the guard opens the door";
    const engine::Vector3 atDoor = guard->Position();
    Step(FPS / 2);
    EXPECT_LT(engine::Math::Distance(guard->Position(), atDoor), 0.1f) << "and waits for it to swing";
    ASSERT_TRUE(StepUntil([&] { return !pursuing(); }, 10 * FPS));
    EXPECT_LT(guard->Position().z, door->Position().z - 1.0f) << "through the door, in the storeroom";
    EXPECT_LT(engine::Math::Distance(guard->Position(), room), guard->GetAIConfig()->PursuitStopDistance + 0.3f);
    EXPECT_FALSE(guard->NavAgent()->IsOnOffMeshLink());
    Step();
    EXPECT_EQ(guard->StateMachine()->CurrentState(), guard->StateMachine()->FindState<AlertState>())
        << "it searches the storeroom";
}

// Counts the reads of its reactivation time.
class CountingState : public AIState {
public:
    using AIState::AIState;
    const char* Name() const override { return "counts"; }
    float ReactivationDuration() const override {
        ++Reads;
        return 0.5f;
    }
    mutable int Reads = 0;
};

TEST_F(GuardStatesTest, LeavingAStateReadsItsRestOnceAndThePatrolDrawsANewRestEachTime) {
    StartLevel();
    CountingState state(m_Guard);
    state.IsFinished = true;
    state.TargePosition = {1.0f, 0.0f, 1.0f};
    state.ExitState();
    EXPECT_EQ(state.Reads, 1);
    EXPECT_FALSE(state.IsFinished);
    EXPECT_EQ(state.TargePosition, engine::Vector3(0.0f));
    EXPECT_FALSE(state.IsValid()) << "resting";
    Step(FPS / 2 + 2);
    EXPECT_TRUE(state.IsValid());

    PatrolState* patrol = m_Guard->StateMachine()->FindState<PatrolState>();
    std::set<float> rests;
    for (int i = 0; i < 20; ++i) {
        float rest = patrol->ReactivationDuration();
        EXPECT_TRUE(patrol->ReactivationDelay.IsInRange(rest));
        rests.insert(rest);
    }
    EXPECT_GT(rests.size(), 10u);
}

} // namespace
