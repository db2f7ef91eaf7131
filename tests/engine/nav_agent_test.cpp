// Navigation agents walking the three-room level frame by frame: reaching a target, stopping on a link until the
// crossing is completed, closed links, keeping out of each other's way, warps, moves by code, stops, pauses.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Walks agents through the "Doorway" level with real frames and checks where they end up. The
// fixture points the asset roots at the navigation fixtures and loads the scene, which brings the
// navmesh along; teardown undoes this, since roots, navmesh and time scale are shared by all tests
// in the program. A test spawns agents, gives them destinations, then advances time with Step or
// StepUntil and reads the position back from the object's transform. Coordinates are world units,
// with the rooms laid out over x and z.
class NavAgentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Saved before the roots are replaced, so that TearDown can put them back.
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({MERROWBY_FIXTURES_DIR "/nav"});
        m_Scene = SceneManager::LoadScene("Doorway");
        ASSERT_NE(m_Scene, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on the
        // scene and its navmesh.
        ASSERT_TRUE(NavMesh::HasNavMesh());
    }
    void TearDown() override {
        // TearDown also runs after a test that ended early, so a paused clock can't carry over
        // into the next test.
        Time::SetTimeScale(1.0f);
        WorldTest::TearDown();
        NavMesh::Instance().Clear();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }
    NavMeshAgent* Spawn(const char* name, const Vector3& at, float speed = 3.5f) {
        SceneObject* o = m_Scene->CreateObject(name);
        // The object is placed before the agent is added, so the agent never exists at the
        // object's initial position.
        o->GetTransform().SetPosition(at);
        NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
        agent->SetSpeed(speed);
        return agent;
    }
    static Vector3 At(const NavMeshAgent* agent) { return agent->GetTransform().Position(); }
    // Ignores height: points (0, 0, 0) and (3, 5, 4) are 5 apart here.
    static float Flat(const Vector3& a, const Vector3& b) {
        return Math::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    }
    // Steps until the condition holds or the time is up; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // Counts 60 steps to the second, so 5.0f allows 300. The condition is tested before each
        // step and once more after the last, which lets callers also use it to record values for
        // every frame.
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }

    std::vector<std::string> m_Roots;
    Scene* m_Scene = nullptr;
};

TEST_F(NavAgentTest, AnAgentWalksThroughTheDoorwayToItsTarget) {
    NavMeshAgent* guard = Spawn("Guard", {-5, 0, -5});
    ASSERT_TRUE(guard->SetDestination({5, 0, -5}));
    EXPECT_TRUE(guard->HasPath());
    EXPECT_EQ(guard->PathStatus(), ENavMeshPathStatus::Complete);
    float start = guard->RemainingDistance();
    // The straight distance is only 10, so this holds only if the distance is measured along the
    // path.
    EXPECT_GT(start, 19.0f);
    float highest = -10.0f, fastest = 0.0f;
    bool arrived = StepUntil(
        [&] {
            highest = std::max(highest, At(guard).z);
            fastest = std::max(fastest, Math::Magnitude(guard->Velocity()));
            // Arrival needs both nearness and near standstill, so an agent that rushes past the
            // target doesn't count.
            return Flat(At(guard), {5, 0, -5}) < 0.1f && Math::Magnitude(guard->Velocity()) < 0.05f;
        },
        12.0f);
    ASSERT_TRUE(arrived) << At(guard).x << " " << At(guard).z;
    // Start and target both lie at z -5, so only the detour can bring the agent this high.
    EXPECT_GT(highest, 3.5f) << "by way of the doorway";
    EXPECT_NEAR(fastest, 3.5f, 0.2f);
    EXPECT_LT(guard->RemainingDistance(), 0.1f);
    EXPECT_NEAR(At(guard).y, 0.0f, 0.1f);
    // It faced its way: the last stretch runs from the doorway south-east.
    Vector3 forward = guard->GetTransform().Forward();
    EXPECT_GT(forward.x, 0.2f);
    EXPECT_LT(forward.z, 0.0f);
}

TEST_F(NavAgentTest, AnAgentStopsOnALinkUntilTheCrossingIsCompleted) {
    NavMeshAgent* guard = Spawn("Guard", {5, 0, 0});
    ASSERT_TRUE(guard->SetDestination({15, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return guard->IsOnOffMeshLink(); }, 5.0f));
    const OffMeshLinkData& link = guard->CurrentOffMeshLinkData();
    EXPECT_TRUE(link.Valid);
    EXPECT_EQ(link.Owner(), m_Scene->FindPath("Level/Door"));
    EXPECT_NEAR(Flat(link.StartPos, {9, 0, 0}), 0.0f, 0.15f);
    EXPECT_NEAR(Flat(link.EndPos, {11, 0, 0}), 0.0f, 0.15f);
    EXPECT_LT(Flat(At(guard), link.StartPos), 0.25f);
    // Nothing carries it across by itself.
    Vector3 waiting = At(guard);
    Step(120);
    EXPECT_TRUE(guard->IsOnOffMeshLink());
    // Compared exactly: waiting on a link must not let the agent drift at all.
    EXPECT_EQ(At(guard), waiting);
    EXPECT_EQ(guard->Velocity(), Math::ZERO);
    // The game carries it over, frame by frame, then completes the link.
    Vector3 end = link.EndPos;
    // 30 moves of 0.1 reach 3 units for a gap of about 2, so the last ones find the guard already
    // at the far end. It must still count as on the link there, since only CompleteOffMeshLink
    // ends the crossing.
    for (int i = 0; i < 30; ++i) {
        guard->GetTransform().SetPosition(Math::MoveTowards(At(guard), end, 0.1f));
        Step(1);
        EXPECT_TRUE(guard->IsOnOffMeshLink());
    }
    guard->GetTransform().SetPosition(end);
    guard->CompleteOffMeshLink();
    EXPECT_FALSE(guard->IsOnOffMeshLink());
    EXPECT_FALSE(guard->CurrentOffMeshLinkData().Valid);
    // The destination isn't set again; the agent has to remember it across the link.
    EXPECT_TRUE(StepUntil([&] { return Flat(At(guard), {15, 0, 0}) < 0.1f; }, 5.0f));
}

TEST_F(NavAgentTest, AClosedLinkHoldsAgentsBackUntilItOpens) {
    OffMeshLink* door = m_Scene->FindPath("Level/Door")->GetComponent<OffMeshLink>();
    door->SetActivated(false);
    NavMeshAgent* guard = Spawn("Guard", {5, 0, 0});
    ASSERT_TRUE(guard->SetDestination({15, 0, 0}));
    EXPECT_EQ(guard->PathStatus(), ENavMeshPathStatus::Partial);
    // Four seconds at 3.5 units each would cover 14 units, far more than the way to the door, so
    // the guard has had time to get there and wait.
    Step(240);
    EXPECT_FALSE(guard->IsOnOffMeshLink());
    EXPECT_GT(At(guard).x, 9.0f);
    EXPECT_LT(At(guard).x, 10.0f);
    door->SetActivated(true);
    // No new SetDestination: the waiting agent must notice the opened link and extend its path by
    // itself.
    ASSERT_TRUE(StepUntil([&] { return guard->IsOnOffMeshLink(); }, 2.0f));
    EXPECT_EQ(guard->PathStatus(), ENavMeshPathStatus::Complete);
}

TEST_F(NavAgentTest, AgentsKeepOutOfEachOthersWay) {
    NavMeshAgent* a = Spawn("A", {2, 0, -1}, 2.0f);
    // Both walk on the same line towards each other's start, so without avoidance they would meet
    // head-on.
    NavMeshAgent* b = Spawn("B", {8, 0, -1}, 2.0f);
    ASSERT_TRUE(a->SetDestination({8, 0, -1}));
    ASSERT_TRUE(b->SetDestination({2, 0, -1}));
    float closest = 100.0f;
    bool done = StepUntil(
        [&] {
            closest = std::min(closest, Flat(At(a), At(b)));
            return Flat(At(a), {8, 0, -1}) < 0.2f && Flat(At(b), {2, 0, -1}) < 0.2f;
        },
        10.0f);
    EXPECT_TRUE(done);
    // Somewhat less than the 0.6 at which two such agents touch, which tolerates a slight overlap.
    EXPECT_GT(closest, 0.45f) << "two agents of radius 0.3 passed through each other";
}

// One that was never sent anywhere and one told to stop stand where they are while a third walks by between them,
// steering round both.
TEST_F(NavAgentTest, StandingAgentsStayPutWhileAWalkerSteersRoundThem) {
    NavMeshAgent* idle = Spawn("Idle", {5, 0, -0.2f}, 2.0f);
    NavMeshAgent* stopped = Spawn("Stopped", {4, 0, -1.9f}, 2.0f);
    NavMeshAgent* walker = Spawn("Walker", {2, 0, -1}, 2.0f);
    // The target is only 0.2 away; it gives this agent a path, so that it differs from the idle
    // one when it is stopped.
    ASSERT_TRUE(stopped->SetDestination({4.2f, 0, -1.9f}));
    Step(1);
    stopped->SetStopped(true);
    Step(30);
    // Recorded after half a second of settling, so that only movement caused by the walker is
    // measured.
    Vector3 idleAt = At(idle), stoppedAt = At(stopped);
    ASSERT_TRUE(walker->SetDestination({8, 0, -1}));
    float closest = 100.0f;
    bool done = StepUntil(
        [&] {
            closest = std::min({closest, Flat(At(walker), At(idle)), Flat(At(walker), At(stopped))});
            return Flat(At(walker), {8, 0, -1}) < 0.2f;
        },
        10.0f);
    EXPECT_TRUE(done);
    EXPECT_GT(closest, 0.45f) << "the walker passed through a standing agent";
    EXPECT_LT(closest, 1.2f) << "the walker went by close";
    EXPECT_LT(Math::Distance(At(idle), idleAt), 0.05f);
    EXPECT_LT(Math::Distance(At(stopped), stoppedAt), 0.05f);
    EXPECT_LT(Math::Magnitude(idle->Velocity()), 0.01f);
    EXPECT_LT(Math::Magnitude(stopped->Velocity()), 0.01f);
}

TEST_F(NavAgentTest, WarpsAndMovesByCodePutTheAgentWhereTheObjectIs) {
    NavMeshAgent* guard = Spawn("Guard", {-5, 0, -5});
    ASSERT_TRUE(guard->SetDestination({5, 0, 5}));
    Step(10);
    ASSERT_TRUE(guard->Warp({5, 0.4f, -5}));
    EXPECT_FALSE(guard->HasPath());
    // Warp was given a height of 0.4 and must bring the agent down to the floor.
    EXPECT_NEAR(Math::Distance(At(guard), {5, 0, -5}), 0.0f, 0.1f) << "on the mesh, not in the air";
    Step(10);
    EXPECT_NEAR(Math::Distance(At(guard), {5, 0, -5}), 0.0f, 0.1f) << "no path: it stays";
    EXPECT_FALSE(guard->Warp({50, 0, 50}));

    // A respawn puts the object back in the first room: the walk to the far corner goes on from there.
    ASSERT_TRUE(guard->SetDestination({5, 0, 5}));
    Step(10);
    // Unlike Warp, a move through the transform keeps the destination.
    guard->GetTransform().SetPosition({-5, 0, 5});
    Step(1);
    // One step covers about 0.06 units at this speed, so an x near -5 shows that the agent took
    // over the new place instead of pulling the object back.
    EXPECT_LT(At(guard).x, -4.5f);
    EXPECT_TRUE(StepUntil([&] { return Flat(At(guard), {5, 0, 5}) < 0.1f; }, 8.0f));
}

TEST_F(NavAgentTest, StoppingPausingAndFollowingByHand) {
    NavMeshAgent* guard = Spawn("Guard", {2, 0, -5});
    ASSERT_TRUE(guard->SetDestination({8, 0, -5}));
    Step(30);
    guard->SetStopped(true);
    // Gives the agent a second to brake before its place is recorded.
    Step(60);
    Vector3 held = At(guard);
    Step(30);
    EXPECT_LT(Math::Distance(At(guard), held), 0.01f);
    EXPECT_LT(Math::Magnitude(guard->Velocity()), 0.01f);
    // The path survives the stop, which is why SetStopped(false) is enough to go on.
    EXPECT_TRUE(guard->HasPath());
    guard->SetStopped(false);
    Step(10);
    EXPECT_GT(At(guard).x, held.x + 0.1f);

    Time::SetTimeScale(0.0f);
    Vector3 paused = At(guard);
    Step(30);
    EXPECT_EQ(At(guard), paused);
    Time::SetTimeScale(1.0f);

    // With the object left to the game, the agent walks on by itself and its object stays.
    guard->SetUpdatePosition(false);
    Vector3 left = At(guard);
    Step(20);
    EXPECT_EQ(At(guard), left);
    EXPECT_GT(guard->NextPosition().x, left.x + 0.3f);
    guard->SetUpdatePosition(true);
    // No step in between: switching the update back on moves the object to the agent at once.
    EXPECT_EQ(At(guard), guard->NextPosition());
}

TEST_F(NavAgentTest, DestinationsAndAgentsOffTheMeshAreRefused) {
    NavMeshAgent* guard = Spawn("Guard", {-5, 0, -5});
    EXPECT_FALSE(guard->SetDestination({50, 0, 50}));
    EXPECT_FALSE(guard->HasPath());
    EXPECT_FALSE(guard->SetDestination({std::nanf(""), 0, 0}));
    Step(30);
    EXPECT_NEAR(Math::Distance(At(guard), {-5, 0, -5}), 0.0f, 0.1f);

    // Opened before the spawn, so the message is caught whether it comes at creation, at a request
    // or in a step.
    LogCapture log;
    NavMeshAgent* lost = Spawn("Lost", {50, 0, 50});
    EXPECT_FALSE(lost->SetDestination({-5, 0, -5}));
    EXPECT_FALSE(lost->SetDestination({-5, 0, -6}));
    Step(5);
    EXPECT_FALSE(lost->IsOnNavMesh());
    // Two refused destinations and five frames must still give a single line.
    EXPECT_EQ(log.Count("object \"Lost\", NavMeshAgent: not on the navmesh; it cannot walk"), 1);
    EXPECT_TRUE(guard->IsOnNavMesh());
}

} // namespace
