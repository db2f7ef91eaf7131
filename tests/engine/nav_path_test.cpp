// The navmesh of a small level of three rooms (an open doorway, a door with a link, an island) built by the scene
// load: paths, partial paths, nearest points, area masks, links opening and closing, the load's progress, and
// levels that give no navmesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Queries the navmesh that a scene load builds, mostly on the "Doorway" level, and checks paths,
// sampled points, load progress and debug drawing. The fixture only swaps the asset roots; each
// test loads its own scene, because some need a different level, an asynchronous load or a log
// capture opened first. Queries go through static NavMesh calls and fill a path or a hit, whose
// status and corners are then compared with the level's layout. Teardown clears the navmesh and
// restores the roots, as both are shared between tests.
class NavPathTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({MERROWBY_FIXTURES_DIR "/nav"});
    }
    void TearDown() override {
        WorldTest::TearDown();
        NavMesh::Instance().Clear();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }
    Scene* Load(const char* name) {
        Scene* scene = SceneManager::LoadScene(name);
        // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    OffMeshLink* DoorLink(Scene* scene) { return scene->FindPath("Level/Door")->GetComponent<OffMeshLink>(); }
    // Adds up the stretches between neighbouring corners; a path with fewer than two corners has
    // length 0.
    static float Length(const NavMeshPath& path) {
        float length = 0.0f;
        for (int i = 1; i < path.CornerCount(); ++i)
            length += Math::Distance(path.Corners()[size_t(i - 1)], path.Corners()[size_t(i)]);
        return length;
    }
    // Looks at corners only, ignoring height. A straight stretch that runs past the point doesn't
    // count, so use it for places where the path must have a corner, such as the ends of a link.
    static bool Passes(const NavMeshPath& path, const Vector3& near, float within) {
        for (const Vector3& c : path.Corners()) {
            if (Math::Distance(Vector3(c.x, 0, c.z), Vector3(near.x, 0, near.z)) < within) return true;
        }
        return false;
    }

    std::vector<std::string> m_Roots;
    NavMeshPath m_Path;
};

TEST_F(NavPathTest, APathGoesThroughTheDoorway) {
    Load("Doorway");
    ASSERT_TRUE(NavMesh::HasNavMesh());
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, NavMesh::ALL_AREAS, m_Path));
    EXPECT_EQ(m_Path.Status(), ENavMeshPathStatus::Complete);
    ASSERT_GE(m_Path.CornerCount(), 3);
    EXPECT_NEAR(Math::Distance(m_Path.Corners().front(), {-5, 0, -5}), 0.0f, 0.1f);
    EXPECT_NEAR(Math::Distance(m_Path.Corners().back(), {5, 0, -5}), 0.0f, 0.1f);
    bool throughDoorway = false;
    // One corner in the gap is enough: the wall stands around x 0 and the opening lies around z 5.
    for (const Vector3& c : m_Path.Corners())
        throughDoorway |= std::abs(c.x) < 0.6f && c.z > 4.0f && c.z < 6.0f;
    EXPECT_TRUE(throughDoorway);
    // Around the wall's end: longer than the straight line, shorter than a detour past both walls' ends.
    float length = Length(m_Path);
    // A bend at (0, 4) gives two stretches of 5 by 9, about 20.6 in all, and 0.5 is allowed off
    // that. The upper bound takes the bend at (0, 5), about 22.4.
    EXPECT_GT(length, 2.0f * std::sqrt(25.0f + 81.0f) - 0.5f);
    EXPECT_LT(length, 2.0f * std::sqrt(25.0f + 100.0f));
}

TEST_F(NavPathTest, ALinkCarriesPathsWhileOpen) {
    Scene* scene = Load("Doorway");
    struct Case {
        const char* what;
        std::function<void()> change;
        ENavMeshPathStatus status;
    };
    OffMeshLink* link = DoorLink(scene);
    SceneObject* door = scene->FindPath("Level/Door");
    // The rows run in order on one scene, and each starts from the state the row before left.
    // Every row that closes the link is followed by the one that undoes it, so the three switches
    // are tested one at a time; keep the pairs together when adding rows.
    const Case cases[] = {
        {"open", [] {}, ENavMeshPathStatus::Complete},
        {"switched off", [link] { link->SetActivated(false); }, ENavMeshPathStatus::Partial},
        {"on again", [link] { link->SetActivated(true); }, ENavMeshPathStatus::Complete},
        {"component disabled", [link] { link->SetEnabled(false); }, ENavMeshPathStatus::Partial},
        {"component enabled", [link] { link->SetEnabled(true); }, ENavMeshPathStatus::Complete},
        {"door deactivated", [door] { door->SetActive(false); }, ENavMeshPathStatus::Partial},
        {"door active", [door] { door->SetActive(true); }, ENavMeshPathStatus::Complete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // True for a partial path as well; only the status tells whether the target was reached.
        ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 0}, {15, 0, 0}, NavMesh::ALL_AREAS, m_Path));
        EXPECT_EQ(m_Path.Status(), c.status);
        if (c.status == ENavMeshPathStatus::Complete) {
            // Both ends of the link have to be corners, which shows that the path crosses there.
            EXPECT_TRUE(Passes(m_Path, {9, 0, 0}, 0.3f));
            EXPECT_TRUE(Passes(m_Path, {11, 0, 0}, 0.3f));
            EXPECT_NEAR(Math::Distance(m_Path.Corners().back(), {15, 0, 0}), 0.0f, 0.1f);
        } else {
            EXPECT_LT(m_Path.Corners().back().x, 10.0f) << "ends in front of the door";
            EXPECT_GT(m_Path.Corners().back().x, 9.0f);
        }
    }
}

TEST_F(NavPathTest, AnIslandGivesAPartialPathToTheNearestReachablePoint) {
    Load("Doorway");
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {30, 0, 0}, NavMesh::ALL_AREAS, m_Path));
    EXPECT_EQ(m_Path.Status(), ENavMeshPathStatus::Partial);
    Vector3 end = m_Path.Corners().back();
    EXPECT_GT(end.x, 19.0f) << "the far wall of the last room";
    // Room x ends near 20 and the island is at 30, so the path stops at the closest point it can
    // walk to.
    EXPECT_LT(end.x, 20.0f);
    EXPECT_NEAR(end.z, 0.0f, 0.5f);
    EXPECT_TRUE(Passes(m_Path, {9, 0, 0}, 0.3f)) << "through the door";
}

TEST_F(NavPathTest, EndsOffTheMeshGiveNoPath) {
    Load("Doorway");
    // Far outside the level, 4 units above the floor, and not a number.
    const Vector3 bad[] = {{50, 0, 50}, {5, 4, 0}, {std::nanf(""), 0, 0}};
    for (const Vector3& target : bad) {
        // Emptied so that corners left by an earlier query can't be mistaken for this one's
        // result.
        m_Path.Clear();
        EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, target, NavMesh::ALL_AREAS, m_Path));
        EXPECT_EQ(m_Path.Status(), ENavMeshPathStatus::Invalid);
        EXPECT_EQ(m_Path.CornerCount(), 0);
        // The same points must be refused as a start too.
        EXPECT_FALSE(NavMesh::CalculatePath(target, {-5, 0, -5}, NavMesh::ALL_AREAS, m_Path));
    }
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, 0, m_Path)) << "no area allowed";
    // A point inside a wall is still within reach of the mesh.
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {0, 0, -3}, NavMesh::ALL_AREAS, m_Path));
}

TEST_F(NavPathTest, SamplePositionFindsTheNearestPointOfTheMaskedAreasWithinReach) {
    Load("Doorway");
    struct Case {
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        Vector3 expected;
        int area;
    };
    // A mask has one bit per area: ~(1 << 3) allows all but area 3, the rug around (-5, 5), and 0
    // allows none. The second row has the same x and z as the first but hangs 5 units up with a
    // reach of 2, so it finds nothing.
    const Case cases[] = {
        {{5, 1, -5}, 2.0f, NavMesh::ALL_AREAS, true, {5, 0, -5}, 0},
        {{5, 5, -5}, 2.0f, NavMesh::ALL_AREAS, false, {}, 0},
        {{0, 0, -3}, 1.0f, NavMesh::ALL_AREAS, true, {-0.45f, 0, -3}, 0}, // inside the wall: either side
        {{-5, 0.5f, 5}, 1.0f, NavMesh::ALL_AREAS, true, {-5, 0.02f, 5}, 3},
        {{-5, 0.5f, 5}, 1.0f, ~(1 << 3), false, {}, 0},
        {{5, 0, -5}, 1.0f, 0, false, {}, 0},
        {{30, 0, 0}, 1.0f, NavMesh::ALL_AREAS, true, {30, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.x);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.Hit, c.found);
        if (!c.found) {
            // A failed query must leave no half-filled position behind.
            EXPECT_EQ(hit.Position, Math::ZERO);
            continue;
        }
        // Signs are dropped because the point in the middle of the wall is equally near to both
        // sides, and either -0.45 or 0.45 is right.
        EXPECT_NEAR(std::abs(hit.Position.x), std::abs(c.expected.x), 0.11f);
        EXPECT_NEAR(hit.Position.y, c.expected.y, 0.1f);
        EXPECT_NEAR(hit.Position.z, c.expected.z, 0.11f);
        EXPECT_NEAR(hit.Distance, Math::Distance(c.source, hit.Position), 1e-4f);
        // The hit reports its area as a bit, not as an index: area 3 gives 8, area 0 gives 1.
        EXPECT_EQ(hit.Mask, 1 << c.area);
    }
}

TEST_F(NavPathTest, AreaMasksKeepPathsOffOtherAreas) {
    Load("Doorway");
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 5}, {-2, 0, 5}, NavMesh::ALL_AREAS, m_Path));
    // Two corners are just start and end, a straight walk of 6 units; with the rug masked out the
    // way must grow past 6.5.
    EXPECT_EQ(m_Path.CornerCount(), 2) << "straight over the rug";
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 5}, {-2, 0, 5}, ~(1 << 3), m_Path));
    EXPECT_EQ(m_Path.Status(), ENavMeshPathStatus::Complete);
    EXPECT_GT(Length(m_Path), 6.5f) << "around the rug";
    for (const Vector3& c : m_Path.Corners()) {
        EXPECT_FALSE(std::abs(c.x + 5) < 1.9f && std::abs(c.z - 5) < 1.9f);
    }
}

TEST_F(NavPathTest, TheLoadShowsTheBuildsProgressAndTheNavmeshComesWithTheScene) {
    std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync("Doorway");
    std::vector<float> progress;
    // The file is read on a worker thread: frames go by until it is in (each frame is quick).
    for (int frame = 0; frame < 1000000 && !load->IsDone() && !load->Failed(); ++frame) {
        Step(1);
        // Only changes are recorded, so frames spent waiting for the file don't inflate the count
        // of build steps below.
        if (progress.empty() || progress.back() != load->Progress()) progress.push_back(load->Progress());
        if (!load->IsDone()) {
            EXPECT_FALSE(NavMesh::HasNavMesh()) << "not before the scene is live";
        }
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(NavMesh::HasNavMesh());
    // Progress may stand still but never fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    int during = int(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.55f && p < 0.9f; }));
    EXPECT_GE(during, 4) << "the build's steps show between the scene's own, one a frame";
    // Unloading the scene takes its navmesh along.
    World::Instance().UnloadAll();
    EXPECT_FALSE(NavMesh::HasNavMesh());
}

TEST_F(NavPathTest, LevelsThatGiveNoNavmeshSayWhyAndQueriesFail) {
    struct Case {
        const char* scene;
        const char* why;
    };
    const Case cases[] = {
        {"Steep", "scenes/Steep.json: no walkable collider surface; there is no navmesh"},
        {"Ledge", "scenes/Ledge.json: the walkable colliders leave no room for an agent; there is no navmesh"},
        {"Bare", "scenes/Bare.json: no walkable collider surface; there is no navmesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Opened before the load, which writes the message, and anew for each level so that the
        // count starts at zero.
        LogCapture log;
        Scene* scene = Load(c.scene);
        EXPECT_EQ(log.Count(c.why), 1);
        EXPECT_FALSE(NavMesh::HasNavMesh());
        // The scene's settings component must agree with the static query.
        EXPECT_FALSE(scene->FindRoot("Level")->GetComponent<NavMeshSettings>()->HasNavMesh());
        EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {0, 0, 1}, NavMesh::ALL_AREAS, m_Path));
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::ALL_AREAS));
    }
}

TEST_F(NavPathTest, BuildingAtOnceReplacesTheNavmesh) {
    Scene* scene = Load("Doorway");
    SceneObject* wall = scene->FindPath("Level/Wall AB North");
    wall->GetTransform().SetPosition({0, 1.5f, 5}); // over the doorway and up to the room's end
    // A length of 10 centred on z 5 spans z 0 to 10, which closes the opening between the first
    // two rooms.
    wall->GetComponent<BoxCollider>()->SetSize({0.2f, 3, 10});
    // Moving the collider alone changes nothing; this query still runs on the mesh from the load.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, NavMesh::ALL_AREAS, m_Path));
    EXPECT_EQ(m_Path.Status(), ENavMeshPathStatus::Complete) << "the mesh is only built on request";
    ASSERT_TRUE(NavMesh::Instance().Build(*scene));
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, -5}, NavMesh::ALL_AREAS, m_Path));
    // With the doorway gone there is no other way round, so the rebuilt mesh can only offer part
    // of the path.
    EXPECT_EQ(m_Path.Status(), ENavMeshPathStatus::Partial);
}

TEST_F(NavPathTest, TheNavmeshAndItsLinksAreDrawnInTheDebugLines) {
    Scene* scene = Load("Doorway");
    // Closed so that the link is drawn in the second of the two colours looked for below.
    DoorLink(scene)->SetActivated(false);
    DebugLines::Clear();
    // Drawing is on for a single step, which keeps the lines to one frame's worth; with more
    // frames the count of closed links might not be 1.
    DebugLines::SetEnabled(true);
    Step(1);
    DebugLines::SetEnabled(false);
    const Color mesh{0.2f, 0.6f, 1.0f, 1.0f}, closed{1.0f, 0.25f, 0.2f, 1.0f};
    int meshLines = 0, closedLinks = 0;
    for (const DebugLine& line : DebugLines::Lines()) {
        // Lines are told apart by exact colour, so these two constants must match the drawing
        // code.
        if (line.Color == mesh) {
            ++meshLines;
            EXPECT_NEAR(line.From.y, 0.1f, 0.1f) << "on the floor";
        }
        if (line.Color == closed) {
            ++closedLinks;
            EXPECT_NEAR(Math::Distance(line.From, {9, 0.05f, 0}), 0.0f, 0.2f);
        }
    }
    EXPECT_GT(meshLines, 20);
    EXPECT_EQ(closedLinks, 1);
    // The line list is static, so it is emptied for the tests that follow.
    DebugLines::Clear();
}

} // namespace
