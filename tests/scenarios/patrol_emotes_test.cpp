// Guards' patrol routes and emote scenes in the real level: routes picked over its waypoints on the real navmesh,
// stops shared by two guards, chat groups at emote points and mood bubbles, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ai/AIStateMachine.h"
#include "ai/ComponentEmotes.h"
#include "ai/EmotePoint.h"
#include "ai/EmotesManager.h"
#include "ai/Enemy.h"
#include "ai/PatrolWaypoint.h"
#include "ai/SensorWaypoints.h"
#include "core/AgentSettings.h"
#include "core/EmoteSettings.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/Billboard.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"
#include "gui/EmoteHUDControl.h"
#include "support/GameFixture.h"
#include "support/ScopedRestore.h"

namespace {

// Loads the real level and drives its guards by hand, one frame at a time. StartLevel must run
// first: it waits until the level is playing, fills the director pointer that the guard lookup
// reads, and switches the guards' states off so that only the test moves them. The tests then plan
// routes with a SensorWaypoints of their own, whose locks on shared stops the guards respect, or
// give emote points to the guards' emote components and read the result from the bubbles, the
// points and the log.
class PatrolEmotesTest : public GameTest {
protected:
    // Hard: every guard of the level is out, the two that share stops in the square among them.
    void StartLevel() {
        // Set before the load, so that it is already in force while the level puts its guards out.
        UserSettings::SetDifficulty(EDifficulty::Hard);
        engine::SceneManager::LoadScene("Merrowby");
        // The director does not exist until the scene is loaded, so it is looked up again after
        // each frame. The limit on the frames turns a level that never gets going into a failed
        // assertion below instead of an endless loop.
        for (int i = 0; i < 100000 && !(m_Director && m_Director->IsGameRunning()); ++i) {
            Step();
            m_Director = engine::World::Instance().FindComponent<GameplayDirector>();
        }
        ASSERT_TRUE(m_Director && m_Director->IsGameRunning());
        // The tests walk the guards themselves: their states are switched off.
        for (Enemy* guard : m_Director->Enemies())
            guard->StateMachine()->SetEnabled(false);
    }
    // Guards are told apart by the name of the object they spawned from, not by their own name. A
    // guard without a spawn point is passed over, and an unknown name gives null, so callers check
    // the result.
    Enemy* Guard(const std::string& spawnName) const {
        for (Enemy* enemy : m_Director->Enemies()) {
            if (enemy->GetSpawnPoint() && enemy->GetSpawnPoint()->GetObject()->Name() == spawnName) return enemy;
        }
        return nullptr;
    }
    // The cast is unchecked: the guard must have a spawn point, and it must be an EnemySpawnPoint.
    static const std::vector<PatrolWaypoint*>& Route(const Enemy* guard) {
        return static_cast<const EnemySpawnPoint*>(guard->GetSpawnPoint())->PatrolWaypoints();
    }
    // The status is tested as well as the return value, so a path that is found but not complete
    // counts as unreachable.
    static bool Reachable(const engine::Vector3& from, const engine::Vector3& to) {
        engine::NavMeshPath path;
        return engine::NavMesh::CalculatePath(from, to, engine::NavMesh::ALL_AREAS, path) &&
               path.Status() == engine::ENavMeshPathStatus::Complete;
    }
    // The agent and the transform are moved together so that they agree on where the guard is, and
    // one frame runs before the test reads anything.
    void PutAt(Enemy* guard, const engine::Vector3& position) {
        guard->NavAgent()->Warp(position);
        guard->GetTransform().SetPosition(position);
        Step();
    }

    // Null until StartLevel has found it. The world owns the director; the fixture only points at
    // it.
    GameplayDirector* m_Director = nullptr;
};

TEST_F(PatrolEmotesTest, EveryWaypointLiesOnTheNavmeshAndEveryRouteCanBeWalked) {
    StartLevel();
    int patrolStops = 0, emotePoints = 0;
    // One common starting place for all the waypoints: a stop cut off from the rest of the streets
    // shows up as unreachable from here.
    engine::Vector3 square = Guard("GuardFountain")->GetSpawnPoint()->Position();
    for (Waypoint* waypoint : m_Director->Waypoints()) {
        engine::Vector3 p = waypoint->Position();
        std::string name = waypoint->GetObject()->Name();
        // The length is squared, so the limit of 1 means more than one metre from the origin,
        // where a waypoint without a position would end up.
        EXPECT_GT(engine::Math::SqrMagnitude(p), 1.0f) << name << " is not at the origin";
        engine::NavMeshHit hit;
        // A waypoint may stand up to 2 m off the mesh. The path below is asked for to the nearest
        // mesh point found here, not to the waypoint itself.
        ASSERT_TRUE(engine::NavMesh::SamplePosition(p, hit, 2.0f, engine::NavMesh::ALL_AREAS)) << name;
        EXPECT_TRUE(Reachable(square, hit.Position)) << name << " can be walked to from the square";
        // The comparison adds 1 for a waypoint of that type and 0 for another, as dynamic_cast
        // gives null when the type does not fit.
        patrolStops += dynamic_cast<PatrolWaypoint*>(waypoint) != nullptr;
        emotePoints += dynamic_cast<EmotePoint*>(waypoint) != nullptr;
    }
    EXPECT_GE(patrolStops, 20);
    EXPECT_GE(emotePoints, 8);
    // The emote manager keeps its own list of points; it must hold as many as the director's
    // waypoints contain.
    EXPECT_EQ(m_Director->GetEmotesManager()->EmotePoints().size(), size_t(emotePoints));
    ASSERT_EQ(m_Director->Enemies().size(), 7u);
    for (Enemy* guard : m_Director->Enemies()) {
        ASSERT_FALSE(Route(guard).empty()) << guard->GetSpawnPoint()->GetObject()->Name() << " has a route";
        // The legs are chained: from where the guard stands to its first stop, then from each stop
        // to the next one in the route.
        engine::Vector3 from = guard->Position();
        for (PatrolWaypoint* stop : Route(guard)) {
            ASSERT_NE(stop, nullptr);
            EXPECT_TRUE(stop->IsOwner(guard)) << "the spawn manager registers the guard with its stops";
            EXPECT_TRUE(Reachable(from, stop->Position())) << stop->GetObject()->Name();
            from = stop->Position();
        }
    }
}

TEST_F(PatrolEmotesTest, AnInOrderGuardWalksItsRouteRoundAndRoundAndReachesItsFirstStop) {
    StartLevel();
    Enemy* guard = Guard("GuardFactory");
    ASSERT_NE(guard, nullptr);
    // This sensor belongs to the test. With the guard's states off, the plans made here are the
    // ones that decide its locks.
    SensorWaypoints sensor(guard);
    sensor.Initialize();
    const std::vector<PatrolWaypoint*>& route = Route(guard);
    ASSERT_EQ(route.size(), 4u);
    // Twelve plans for four stops, so three rounds. Plan 5, for example, must give stop 1, lock it
    // and leave stop 0 unlocked; plan 0 has no stop before it to check.
    for (size_t i = 0; i < route.size() * 3; ++i) {
        ASSERT_TRUE(sensor.PlanNextWaypoint());
        EXPECT_EQ(sensor.CurrentWaypoint(), route[i % route.size()]) << "plan " << i;
        EXPECT_TRUE(route[i % route.size()]->IsLockOwner(guard)) << "the planned stop is locked for the guard";
        if (i > 0) {
            EXPECT_FALSE(route[(i - 1) % route.size()]->IsLocked()) << "the stop left is given back";
        }
    }
    // The first stop of the next round, walked on the real navmesh.
    ASSERT_TRUE(sensor.PlanNextWaypoint());
    // The thirteenth plan wraps round to stop 0, which the checks after the walk rely on.
    engine::Vector3 target = sensor.CurrentWaypoint()->Position();
    guard->NavAgent()->SetSpeed(guard->Settings()->Speed);
    ASSERT_TRUE(guard->NavAgent()->SetDestination(target));
    int frames = 0;
    // Gives up after 1800 frames, half a minute at 60 frames a second, so a stuck guard fails the
    // distance check below instead of hanging the test.
    while (frames < 60 * 30 && engine::Math::Distance(guard->Position(), target) > 0.5f) {
        Step();
        ++frames;
    }
    EXPECT_LE(engine::Math::Distance(guard->Position(), target), 0.5f) << "the guard arrives at " << frames;
    // Finishing makes the current stop the last one, leaves no current stop and gives the lock
    // back; the three checks below cover one effect each.
    sensor.FinishCurrentWaypoint();
    EXPECT_EQ(sensor.LastWaypoint(), route[0]);
    EXPECT_EQ(sensor.CurrentWaypoint(), nullptr);
    EXPECT_FALSE(route[0]->IsLocked());
}

TEST_F(PatrolEmotesTest, ARandomGuardVisitsEveryStopOncePerRoundNeverTheOneJustLeft) {
    StartLevel();
    Enemy* guard = Guard("GuardStore");
    ASSERT_NE(guard, nullptr);
    SensorWaypoints sensor(guard);
    sensor.Initialize();
    const std::vector<PatrolWaypoint*>& route = Route(guard);
    Waypoint* previous = nullptr;
    for (int round = 0; round < 5; ++round) {
        std::set<Waypoint*> visited;
        for (size_t i = 0; i < route.size(); ++i) {
            ASSERT_TRUE(sensor.PlanNextWaypoint());
            Waypoint* stop = sensor.CurrentWaypoint();
            // The first plan of a round is not compared, so the stop that ended the round before
            // may come up again there.
            if (i > 0) {
                EXPECT_NE(stop, previous) << "round " << round << " plan " << i;
            }
            // The insert reports false for a stop already in the set, which is how a repeat within
            // the round is caught.
            EXPECT_TRUE(visited.insert(stop).second) << "each stop once per round";
            previous = stop;
        }
        EXPECT_EQ(visited.size(), route.size());
    }
}

TEST_F(PatrolEmotesTest, GuardsSharingAStopNeverHeadForItAtOnceAndAGuardWithAllStopsHeldIdles) {
    StartLevel();
    Enemy* fountain = Guard("GuardFountain");
    Enemy* hunter = Guard("GuardHunter");
    ASSERT_TRUE(fountain && hunter);
    SensorWaypoints walker(fountain), hunting(hunter);
    walker.Initialize();
    hunting.Initialize();
    PatrolWaypoint* shared = Route(fountain).back();
    // The test makes sense only if the last stop of the fountain guard's route is also on the
    // hunter's, so the level's data is checked first.
    ASSERT_NE(std::find(Route(hunter).begin(), Route(hunter).end(), shared), Route(hunter).end());
    // Planning a stop locks it, so once this loop ends the fountain guard holds the shared one.
    while (walker.CurrentWaypoint() != shared)
        ASSERT_TRUE(walker.PlanNextWaypoint());
    // Thirty plans take the hunter through its route repeatedly, so one lucky choice cannot hide a
    // lock that is ignored.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(hunting.PlanNextWaypoint());
        EXPECT_NE(hunting.CurrentWaypoint(), shared) << "plan " << i << " while the other guard holds it";
    }
    walker.FinishCurrentWaypoint();
    bool took = false;
    for (int i = 0; i < 30 && !took; ++i) {
        ASSERT_TRUE(hunting.PlanNextWaypoint());
        took = hunting.CurrentWaypoint() == shared;
    }
    EXPECT_TRUE(took) << "given back, the shared stop is planned by the other guard";

    // The hunter may still hold the shared stop from the loop above. It lets go first, so that
    // every stop of its route can be locked for the other guard.
    hunting.FinishCurrentWaypoint();
    for (PatrolWaypoint* stop : Route(hunter))
        stop->Lock(fountain);
    EXPECT_FALSE(hunting.HasPatrolWaypoints());
    EXPECT_FALSE(hunting.PlanNextWaypoint());
    // The locks are released without naming the guard that holds them, and the route must then
    // count as open to the hunter again.
    for (PatrolWaypoint* stop : Route(hunter))
        stop->ReleaseLock(nullptr, true);
    EXPECT_TRUE(hunting.HasPatrolWaypoints());
}

EmotePoint* PointNamed(GameplayDirector* director, const std::string& name) {
    for (EmotePoint* point : director->GetEmotesManager()->EmotePoints()) {
        if (point->GetObject()->Name() == name) return point;
    }
    return nullptr;
}

// Icons are compared by pointer, so the bubble must show the very same sprite object. An empty
// list on either side gives false.
bool ShowsAny(const EmoteHUDControl* bubble, const std::vector<const engine::Sprite*>& icons) {
    for (const engine::Sprite* icon : bubble->IconsToShow()) {
        if (std::find(icons.begin(), icons.end(), icon) != icons.end()) return true;
    }
    return false;
}

// Either guard of a two-guard chat may leave first: the other's bubble loses the chat icons and goes on.
class ChatTest : public PatrolEmotesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChatTest, ATwoGuardChatFormsAndClearsFromTheBubbleOfTheOneWhoStays) {
    // True makes the second guard, which activates last, leave first; false makes it the first
    // guard.
    bool makerLeaves = GetParam();
    StartLevel();
    Enemy* first = Guard("GuardStore");
    Enemy* second = Guard("GuardFactory");
    ASSERT_TRUE(first && second && first->Emotes() && second->Emotes());
    EmotePoint* pointA = PointNamed(m_Director, "ChatStreetA");
    EmotePoint* pointB = PointNamed(m_Director, "ChatStreetB");
    ASSERT_TRUE(pointA && pointB);
    PutAt(first, pointA->Position());
    PutAt(second, pointB->Position());
    first->Emotes()->SetEmotePoint(pointA);
    second->Emotes()->SetEmotePoint(pointB);
    EXPECT_EQ(pointA->Owner(), first);
    first->Emotes()->Activate();
    second->Emotes()->Activate(); // arrives last and makes the group
    EXPECT_EQ(first->Emotes()->Neighbours(), std::vector<Agent*>{second});
    EXPECT_EQ(second->Emotes()->Neighbours(), std::vector<Agent*>{first});

    const EmoteSettings* music = SettingsManager::GetSettings<EmoteSettings>(pointA->Data().EmoteID);
    ASSERT_NE(music, nullptr);
    EmoteHUDControl* bubbleA = first->Emotes()->HUDControl();
    EmoteHUDControl* bubbleB = second->Emotes()->HUDControl();
    ASSERT_TRUE(bubbleA && bubbleB);
    EXPECT_TRUE(bubbleA->IsShown());
    EXPECT_EQ(bubbleA->CurrentIcon(), music->Icon()) << "the scene's own icon leads the bubble";
    EXPECT_GT(first->Emotes()->Duration(), 0.0f);
    // Each guard has chat icons in its own settings, so each bubble is checked against its own
    // guard's list.
    const std::vector<const engine::Sprite*>& chatA = first->Settings()->ChatIcons;
    const std::vector<const engine::Sprite*>& chatB = second->Settings()->ChatIcons;
    EXPECT_TRUE(ShowsAny(bubbleA, chatA));
    EXPECT_TRUE(ShowsAny(bubbleB, chatB));

    Enemy* leaver = makerLeaves ? second : first;
    Enemy* stayer = makerLeaves ? first : second;
    leaver->Emotes()->Deactivate();
    EXPECT_FALSE(leaver->Emotes()->HUDControl()->IsShown());
    EXPECT_EQ(leaver->Emotes()->EmotePoint(), nullptr);
    EXPECT_GT((makerLeaves ? pointB : pointA)->ReuseTime(), 0.0f) << "the point left rests";
    // Seventy frames are a little over a second. The stayer gets no call from the test in that
    // time, so it has to find out by itself that its partner is gone.
    Step(70); // past the next neighbour check
    EXPECT_TRUE(stayer->Emotes()->HUDControl()->IsShown()) << "the scene goes on";
    EXPECT_FALSE(ShowsAny(stayer->Emotes()->HUDControl(), stayer->Settings()->ChatIcons)) << "the chat is over";
    stayer->Emotes()->Deactivate();
}

INSTANTIATE_TEST_SUITE_P(WhoLeavesFirst, ChatTest, ::testing::Values(true, false));

TEST_F(PatrolEmotesTest, GuardsFartherApartThanTheNeighbourDistanceDoNotChat) {
    StartLevel();
    Enemy* first = Guard("GuardStore");
    Enemy* second = Guard("GuardFactory");
    EmotePoint* pointA = PointNamed(m_Director, "ChatStreetA");
    EmotePoint* pointB = PointNamed(m_Director, "ChatStreetB");
    ASSERT_TRUE(first && second && pointA && pointB);
    // The two distances lie on either side of the limit: at 3.0 m the guards are still neighbours,
    // at 3.1 m they are not.
    for (float apart : {3.0f, 3.1f}) {
        PutAt(first, pointA->Position());
        PutAt(second, pointA->Position() + engine::Vector3(apart, 0.0f, 0.0f));
        first->Emotes()->SetEmotePoint(pointA);
        second->Emotes()->SetEmotePoint(pointB);
        // Only the second guard is activated. The first merely holds its point, and at 3.0 m that
        // is enough for it to be counted.
        second->Emotes()->Activate();
        EXPECT_EQ(second->Emotes()->Neighbours().size(), apart <= 3.0f ? 1u : 0u) << apart << " m apart";
        first->Emotes()->Deactivate();
        second->Emotes()->Deactivate();
    }
}

TEST_F(PatrolEmotesTest, AMoodShowsItsIconAloneAndAMoodWithoutARecordIsSkippedWithOneLogLine) {
    StartLevel();
    Enemy* guard = Guard("GuardFountain");
    ASSERT_TRUE(guard && guard->Emotes());
    EmoteHUDControl* bubble = guard->Emotes()->HUDControl();
    EXPECT_FALSE(bubble->IsShown()) << "spawned with the bubble hidden";
    guard->Emotes()->ShowEmote("Emote.Alert");
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_EQ(bubble->CurrentIcon(), SettingsManager::GetSettings<EmoteSettings>("Emote.Alert")->Icon());
    // The search takes in inactive children, because the bar is switched off while the progress is
    // zero.
    auto* fill = bubble->GetObject()->GetComponentInChildren<engine::Billboard>("Fill", true);
    ASSERT_NE(fill, nullptr);
    guard->Emotes()->SetProgress(1.0f);
    // The width at full progress is the measure that the half-full bar is compared with below.
    float full = fill->WorldSize().x;
    EXPECT_GT(full, 0.0f);
    guard->Emotes()->SetProgress(0.5f);
    EXPECT_EQ(bubble->Progress(), 0.5f);
    EXPECT_TRUE(fill->GetObject()->ActiveInHierarchy()) << "the suspicion bar shows";
    EXPECT_NEAR(fill->WorldSize().x, full * 0.5f, 1e-4f) << "half full, half as wide";
    guard->Emotes()->HideEmote();
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_EQ(bubble->Progress(), 0.0f);
    // Asks for the bar's own flag, since being inactive in the hierarchy could come from the
    // hidden bubble above it.
    EXPECT_FALSE(fill->GetObject()->ActiveSelf()) << "an empty bar is hidden";

    // The capture starts here, so only the three calls below are counted; they must leave a single
    // line between them.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        guard->Emotes()->ShowEmote("Emote.NoSuchMood");
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_EQ(log.Count("Emote.NoSuchMood"), 1u);
}

TEST_F(PatrolEmotesTest, ReadyGuardsAreHandedFreePointsAndAPointLeftRestsBeforeItIsTakenAgain) {
    StartLevel();
    std::vector<Enemy*> guards = m_Director->Enemies();
    auto held = [&guards] {
        int n = 0;
        for (Enemy* guard : guards)
            n += guard->Emotes()->EmotePoint() != nullptr;
        return n;
    };
    Step(60 * 10);
    EXPECT_EQ(held(), 0) << "no guard is ready in its first two minutes";
    // Past the longest wait of every guard's record, in tenths of a second.
    float longest = 0.0f;
    for (Enemy* guard : guards)
        longest = std::max(longest, guard->Settings()->EmoteReuseTime.Max);
    // Steps of 0.1 s: a longest wait of 150 s, say, allows 1530 steps, the last 30 of them as
    // three spare seconds for handing the points out. The loop ends early once every guard has
    // one.
    for (int i = 0; i < int(longest * 10.0f) + 30 && held() < int(guards.size()); ++i)
        Step(1, 0.1f);
    ASSERT_EQ(held(), int(guards.size())) << "every ready guard is handed a point";
    std::set<EmotePoint*> points;
    for (Enemy* guard : guards) {
        EmotePoint* point = guard->Emotes()->EmotePoint();
        EXPECT_EQ(point->Owner(), guard);
        EXPECT_FALSE(guard->Emotes()->IsReady());
        points.insert(point);
    }
    // A set drops duplicates, so equal sizes mean that no two guards share a point.
    EXPECT_EQ(points.size(), guards.size()) << "one guard to a point";

    // Given back without a scene, the point rests and the guard, ready at once, is handed another one.
    Enemy* guard = guards.front();
    EmotePoint* left = guard->Emotes()->EmotePoint();
    guard->Emotes()->Deactivate();
    EXPECT_FALSE(left->IsReady());
    float rest = left->ReuseTime();
    EXPECT_TRUE(left->Data().ReuseTime.IsInRange(rest));
    Step(1, 0.1f);
    // With the step before the loop, the guard gets up to 1.6 s to be handed its new point.
    for (int i = 0; i < 15 && !guard->Emotes()->EmotePoint(); ++i)
        Step(1, 0.1f);
    ASSERT_NE(guard->Emotes()->EmotePoint(), nullptr);
    EXPECT_NE(guard->Emotes()->EmotePoint(), left) << "a resting point is not handed out";
    EXPECT_EQ(left->Owner(), nullptr);
    // The rest is turned into steps of 0.1 s, with two more to make up for the fraction cut off:
    // 12.37 s gives 123 + 2 steps, or 12.5 s.
    Step(int(rest * 10.0f) + 2, 0.1f);
    EXPECT_TRUE(left->IsReady()) << "rested, the point is free again";
}

TEST_F(PatrolEmotesTest, AScenePointWithoutAnEmoteRecordShowsItsOwnIconsAndLogsOnce) {
    StartLevel();
    std::vector<std::string> roots = engine::Assets::Roots();
    // The old roots are copied into the lambda and put back when the test ends, also when an
    // assertion leaves it early, so later tests do not see the fixture folder.
    ScopedRestore restoreRoots([roots] { engine::Assets::SetRoots(roots); });
    std::vector<std::string> withFixtures = roots;
    // Added to the existing roots rather than replacing them, so the level's own assets can still
    // be found.
    withFixtures.push_back(std::string(MERROWBY_FIXTURES_DIR) + "/emotes");
    engine::Assets::SetRoots(withFixtures);
    const engine::Template* stray = engine::Assets::Load<engine::Template>("templates/StrayEmotePoint.json");
    ASSERT_NE(stray, nullptr);
    auto* point = stray->Instantiate()->GetComponent<EmotePoint>();
    ASSERT_NE(point, nullptr);
    Enemy* guard = Guard("GuardFountain");
    engine::LogCapture log;
    // The scene is played twice to show that the missing record is logged the first time only,
    // while the bubble appears both times.
    for (int i = 0; i < 2; ++i) {
        guard->Emotes()->SetEmotePoint(point);
        guard->Emotes()->Activate();
        EmoteHUDControl* bubble = guard->Emotes()->HUDControl();
        EXPECT_TRUE(bubble->IsShown());
        EXPECT_NE(bubble->CurrentIcon(), nullptr) << "the scene's own icons still show";
        EXPECT_EQ(guard->Emotes()->Duration(), 10.0f);
        guard->Emotes()->Deactivate();
    }
    EXPECT_EQ(log.Count("Emote.NoSuchScene"), 1u);
}

} // namespace
