// Ray casts, sphere casts and overlap spheres on a small real level: masks, triggers, initial overlaps, full
// buffers, equal distances, meshes, moved and switched-off colliders, and colliders with no size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Fires rays, sphere casts and overlap spheres at colliders whose places are known and checks
// which ones come back, in what order, and at what distance, point and normal. A test usually
// loads the Queries level through the fixture, turns the colliders it gets into object names and
// compares those with tables of cases worked out by hand. The fixture points the global asset
// roots at the physics fixtures and puts the old roots back afterwards, so LoadScene has to come
// after SetUp. Later tests also move, resize or switch off colliders between queries, load a level
// of sizeless colliders, and count the outlines drawn by the debug overlay.
class PhysicsQueriesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The roots are process-wide state, so they are copied before SetRoots replaces them; the
        // other way round, TearDown would restore the fixture path.
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({MERROWBY_FIXTURES_DIR "/physics"});
    }
    // Undoes SetUp in reverse: the world goes first, then the assets are cleared and the saved
    // roots put back.
    void TearDown() override {
        WorldTest::TearDown();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }
    Scene* LoadQueries() {
        Scene* scene = SceneManager::LoadScene("Queries");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer. A failed load is recorded here, but
        // the calling test carries on.
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // A hit without a collider gives an empty name, so a miss can be compared with the tables like
    // a hit and no null is followed.
    static std::string NameOf(const RaycastHit& hit) { return hit.Collider ? hit.Collider->GetObject()->Name() : ""; }
    static std::string NameOf(const Collider* c) { return c ? c->GetObject()->Name() : ""; }

    std::vector<std::string> m_Roots;
};

// Both masks are computed before main runs, so Layers::Mask has to know these names without help
// from a fixture's SetUp.
const uint32_t DEFAULT = Layers::Mask({"Default"});
const uint32_t INTERACTION = Layers::Mask({"Interaction"});
constexpr ETriggerInteraction IGNORE = ETriggerInteraction::Ignore;
constexpr ETriggerInteraction COLLIDE = ETriggerInteraction::Collide;

// One ray along +z meets the trigger Zone at z = 1.5, then the Crate at 2.5, then the Wall at 4.9.
// The rows peel these off: ignoring triggers drops the Zone, and the Default mask drops the Crate,
// which answers to Interaction, so only with both does the Wall become the nearest.
TEST_F(PhysicsQueriesTest, RaycastTakesTheNearestHitThatPassesMaskAndTriggerChoice) {
    LoadQueries();
    struct Case {
        uint32_t mask;
        ETriggerInteraction triggers;
        const char* expected; // "" for no hit
        float distance;       // m
    };
    const Case cases[] = {
        {Layers::ALL, COLLIDE, "Zone", 1.5f},
        {Layers::ALL, IGNORE, "Crate", 2.5f},
        {DEFAULT, IGNORE, "Wall", 4.9f},
        {DEFAULT, COLLIDE, "Zone", 1.5f},
        {INTERACTION, COLLIDE, "Crate", 2.5f},
        {Layers::Mask({"Player"}), COLLIDE, "", 0.0f},
        {Layers::Mask({"Interactive"}), COLLIDE, "", 0.0f}, // a name no layer has adds no bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RaycastHit hit;
        // A stale value is planted so that the rows without a hit prove that a miss resets the
        // distance to 0 instead of leaving the caller's struct as it was.
        hit.Distance = 99.0f;
        // The direction has length 2 on purpose: distances must come back in metres, not in
        // multiples of the direction. The Zone is expected at 1.5, where an unnormalised ray would
        // give 0.75.
        bool found = Physics::Raycast({0, 0.5f, 0}, {0, 0, 2}, hit, 10.0f, c.mask, c.triggers);
        EXPECT_EQ(found, *c.expected != 0);
        EXPECT_EQ(NameOf(hit), c.expected);
        EXPECT_NEAR(hit.Distance, c.distance, 1e-3f);
        if (found) {
            EXPECT_NEAR(Math::Distance(hit.Point, {0, 0.5f, c.distance}), 0.0f, 1e-3f);
            EXPECT_NEAR(Math::Distance(hit.Normal, {0, 0, -1}), 0.0f, 1e-3f);
        } else {
            EXPECT_EQ(hit.Point, Math::ZERO);
            EXPECT_EQ(hit.Normal, Math::ZERO);
        }
    }
}

TEST_F(PhysicsQueriesTest, RaycastEdgeCases) {
    LoadQueries();
    RaycastHit hit;
    // Too short, a zero direction, and a ray that starts inside the crate: the crate is not hit from within.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 1.4f, DEFAULT));
    // A zero vector has no direction to normalise, so the query has to answer with a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, Math::ZERO, hit, 10.0f));
    // The start z = 3 lies in the crate's span of 2.5 to 3.5, so the first collider reported is
    // the Wall behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 3}, {0, 0, 1}, hit, 10.0f, Layers::ALL, IGNORE));
    EXPECT_EQ(NameOf(hit), "Wall");
    // Meshes: the ramp from above, the sign from either side.
    ASSERT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Ramp");
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
    EXPECT_GT(hit.Normal.y, 0.9f);
    // The sign stands in the plane z = 0 and is met from z = -3 and from z = 3. Its mesh must
    // count from both sides, with the normal turned towards the ray's origin each time.
    for (float side : {-1.0f, 1.0f}) {
        ASSERT_TRUE(Physics::Raycast({-6, 1, 3 * side}, {0, 0, -side}, hit));
        EXPECT_EQ(NameOf(hit), "Sign");
        EXPECT_NEAR(hit.Distance, 3.0f, 1e-3f);
        EXPECT_NEAR(hit.Normal.z, side, 1e-3f) << "the normal faces the ray";
    }
}

TEST_F(PhysicsQueriesTest, RaycastAllListsEachColliderOnceNearestFirstAndKeepsTheNearestWhenFull) {
    LoadQueries();
    RaycastHit hits[8];
    // From z = -1 the three front faces lie 2.5, 3.5 and 5.9 m away. The ray runs level at y =
    // 0.5, so the floor never enters the list.
    int count = Physics::RaycastAll({0, 0.5f, -1}, {0, 0, 1}, 20.0f, hits, 8);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(NameOf(hits[0]), "Zone");
    EXPECT_EQ(NameOf(hits[1]), "Crate");
    EXPECT_EQ(NameOf(hits[2]), "Wall");
    EXPECT_NEAR(hits[1].Distance, 3.5f, 1e-3f);

    // With room for two of the three, the farthest is the one to go. Keeping whichever were found
    // first could lose the Zone or the Crate.
    RaycastHit two[2];
    ASSERT_EQ(Physics::RaycastAll({0, 0.5f, -1}, {0, 0, 1}, 20.0f, two, 2), 2);
    EXPECT_EQ(NameOf(two[0]), "Zone");
    EXPECT_EQ(NameOf(two[1]), "Crate");
    // No capacity or no buffer means nothing may be written, and the count is 0 even though
    // colliders lie on the ray.
    EXPECT_EQ(Physics::RaycastAll({0, 0.5f, -1}, {0, 0, 1}, 20.0f, two, 0), 0);
    EXPECT_EQ(Physics::RaycastAll({0, 0.5f, -1}, {0, 0, 1}, 20.0f, nullptr, 4), 0);
}

TEST_F(PhysicsQueriesTest, SphereCastCountsShapesItStartsInAtDistanceZero) {
    LoadQueries();
    RaycastHit hits[8];
    // From inside the zone, along +z: the zone at 0 with the origin as point, then the crate and the wall.
    Vector3 origin{0, 0.9f, 2};
    int count = Physics::SphereCastAll(origin, 0.3f, {0, 0, 1}, 5.0f, hits, 8, Layers::ALL, COLLIDE);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(NameOf(hits[0]), "Zone");
    EXPECT_EQ(hits[0].Distance, 0.0f);
    EXPECT_EQ(hits[0].Point, origin);
    // A shape overlapped at the start has no surface point of first contact, so its normal is the
    // cast direction reversed.
    EXPECT_EQ(hits[0].Normal, Vector3(0, 0, -1));
    EXPECT_EQ(NameOf(hits[1]), "Crate");
    EXPECT_NEAR(hits[1].Distance, 2.5f - 2.0f - 0.3f, 2e-3f);
    EXPECT_NEAR(hits[1].Point.z, 2.5f, 2e-3f);
    EXPECT_NEAR(hits[1].Normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(NameOf(hits[2]), "Wall");

    // Ignoring triggers drops the zone; the floor it grazes is not hit (0.9 up, radius 0.3).
    count = Physics::SphereCastAll(origin, 0.3f, {0, 0, 1}, 5.0f, hits, 8, Layers::ALL, IGNORE);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(NameOf(hits[0]), "Crate");

    // Down onto the floor from inside the crate: both overlap at the start, the floor is under it anyway.
    count = Physics::SphereCastAll({0, 0.5f, 3}, 0.1f, {0, -1, 0}, 2.0f, hits, 8, Layers::ALL, IGNORE);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(NameOf(hits[0]), "Crate");
    EXPECT_EQ(hits[0].Distance, 0.0f);
    EXPECT_EQ(NameOf(hits[1]), "Floor");
    EXPECT_NEAR(hits[1].Distance, 0.4f, 2e-3f);

    RaycastHit nearest;
    // The Default mask passes over the Crate and Ignore passes over the Zone, which leaves the
    // Wall.
    ASSERT_TRUE(Physics::SphereCast({0, 0.9f, 0}, 0.3f, {0, 0, 1}, nearest, 10.0f, DEFAULT, IGNORE));
    EXPECT_EQ(NameOf(nearest), "Wall");
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.3f, {0, 1, 0}, nearest, 10.0f));
    // The same struct held the Wall a moment ago, so a null collider here shows that a miss clears
    // the earlier result.
    EXPECT_EQ(nearest.Collider, nullptr);
}

TEST_F(PhysicsQueriesTest, SphereCastKeepsTheNearestWhenTheBufferIsFullAndOrdersEqualDistancesByAge) {
    Scene* scene = LoadQueries();
    auto ball = [scene](const std::string& name, const Vector3& at, float radius, bool trigger) {
        SceneObject* o = scene->CreateObject(name);
        o->GetTransform().SetPosition(at);
        SphereCollider* c = o->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return c;
    };
    // A row of balls across the cast, above the level: the middle two are met first.
    std::vector<SphereCollider*> row;
    // The balls stand at x = -1.5, -0.5, 0.5 and 1.5, so they form two pairs at equal distances
    // from the cast's axis.
    for (int i = 0; i < 4; ++i)
        row.push_back(ball("Row " + std::to_string(i), {-1.5f + float(i), 5, 8}, 0.4f, false));
    RaycastHit hits[32];
    int count = Physics::SphereCastAll({0, 5, 0}, 2.0f, {0, 0, 1}, 20.0f, hits, 32, Layers::ALL, IGNORE);
    ASSERT_EQ(count, 4);
    // Contact comes when the centres are 2 + 0.4 = 2.4 apart. A middle ball is 0.5 off the axis,
    // so the cast stops sqrt(5.76 - 0.25) = 2.35 short of z = 8, at about 5.65; the outer balls
    // are met at about 6.13.
    EXPECT_NEAR(hits[0].Distance, 8.0f - std::sqrt(2.4f * 2.4f - 0.25f) - 0.0f, 1e-2f);
    for (int i = 1; i < 4; ++i)
        EXPECT_LE(hits[i - 1].Distance, hits[i].Distance);
    RaycastHit two[2];
    ASSERT_EQ(Physics::SphereCastAll({0, 5, 0}, 2.0f, {0, 0, 1}, 20.0f, two, 2, Layers::ALL, IGNORE), 2);
    // The middle two are equally far, so this part checks only which balls were kept. Sorting both
    // lists by address takes their order out of the comparison.
    std::vector<Collider*> kept{two[0].Collider, two[1].Collider};
    std::sort(kept.begin(), kept.end());
    std::vector<Collider*> middle{row[1], row[2]};
    std::sort(middle.begin(), middle.end());
    EXPECT_EQ(kept, middle);

    // Two zones the cast starts in: both at distance 0, the older first; a buffer of one keeps the older.
    SphereCollider* older = ball("Older", {0, 9, 0}, 1.0f, true);
    SphereCollider* newer = ball("Newer", {0, 9, 0.2f}, 1.0f, true);
    // The start z = 0.1 is halfway between the two centres, so neither zone is nearer and only age
    // can decide the order.
    count = Physics::SphereCastAll({0, 9, 0.1f}, 0.1f, {0, 1, 0}, 1.0f, hits, 32, Layers::ALL, COLLIDE);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(hits[0].Collider, older);
    EXPECT_EQ(hits[1].Collider, newer);
    EXPECT_EQ(hits[0].Distance, hits[1].Distance);
    ASSERT_EQ(Physics::SphereCastAll({0, 9, 0.1f}, 0.1f, {0, 1, 0}, 1.0f, two, 1, Layers::ALL, COLLIDE), 1);
    EXPECT_EQ(two[0].Collider, older);
}

TEST_F(PhysicsQueriesTest, SphereCastsMeetBoxFacesEdgesAndCornersWhereTheSphereFirstTouches) {
    LoadQueries();
    // The crate spans x -0.5..0.5, y 0..1, z 2.5..3.5; a sphere of 0.25 comes along +z.
    struct Case {
        const char* where;
        Vector3 from;
        float distance;
        Vector3 normal;
        Vector3 point;
    };
    // Edge: x = 0.65 is 0.15 outside the crate's side, so the centre stops sqrt(0.25² - 0.15²) =
    // 0.2 before z = 2.5, at 2.3, and the normal is (0.15, 0, -0.2) / 0.25 = (0.6, 0, -0.8).
    // Corner: 0.1 outside in both x and y leaves 0.0625 - 0.02 = 0.0425 under the root, a stop at
    // about 2.29.
    const Case cases[] = {
        {"face", {0, 0.5f, 0}, 2.25f, {0, 0, -1}, {0, 0.5f, 2.5f}},
        {"edge", {0.65f, 0.5f, 0}, 2.3f, {0.6f, 0, -0.8f}, {0.5f, 0.5f, 2.5f}},
        {"corner",
         {0.6f, 1.1f, 0},
         2.5f - std::sqrt(0.0425f),
         {0.4f, 0.4f, -std::sqrt(0.0425f) / 0.25f},
         {0.5f, 1, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.from, 0.25f, {0, 0, 1}, hit, 10.0f, INTERACTION, IGNORE));
        EXPECT_EQ(NameOf(hit), "Crate");
        EXPECT_NEAR(hit.Distance, c.distance, 1e-4f);
        EXPECT_NEAR(Math::Distance(hit.Normal, Math::Normalize(c.normal)), 0.0f, 1e-3f);
        EXPECT_NEAR(Math::Distance(hit.Point, c.point), 0.0f, 1e-3f);
    }
    RaycastHit miss;
    // At x = 0.76 the sphere passes 0.26 from the side, 1 cm more than its radius.
    EXPECT_FALSE(Physics::SphereCast({0.76f, 0.5f, 0}, 0.25f, {0, 0, 1}, miss, 10.0f, INTERACTION, IGNORE));
    // Here each axis alone is only 0.2 off, less than the radius, but together they make 0.28. A
    // test against a box simply grown by 0.25 on each side would wrongly report a hit.
    EXPECT_FALSE(Physics::SphereCast({0.7f, 1.2f, 0}, 0.25f, {0, 0, 1}, miss, 10.0f, INTERACTION, IGNORE))
        << "0.28 from the corner's edge";
}

TEST_F(PhysicsQueriesTest, OverlapSphereFindsTouchingCollidersByMaskAndTriggerChoice) {
    LoadQueries();
    Collider* found[8];
    struct Case {
        Vector3 center;
        float radius;
        uint32_t mask;
        ETriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // The first sphere lies wholly inside the crate and touches none of its faces, so boxes must
    // count as solid. The 0.6 sphere at the crate's top front edge reaches both Crate and Zone but
    // stays 0.4 above the floor.
    const Case cases[] = {
        {{0, 0.5f, 3}, 0.2f, Layers::ALL, COLLIDE, {"Crate"}},
        {{0, 1.5f, 2.0f}, 0.2f, Layers::ALL, COLLIDE, {"Zone"}},
        {{0, 1.5f, 2.0f}, 0.2f, Layers::ALL, IGNORE, {}},
        {{0, 1.0f, 2.5f}, 0.6f, Layers::ALL, COLLIDE, {"Crate", "Zone"}},
        {{0, 1.0f, 2.5f}, 0.6f, DEFAULT, COLLIDE, {"Zone"}},
        {{3, 1.6f, 3}, 0.11f, Layers::ALL, COLLIDE, {"Ball"}}, // touching from above
        {{3, 1.7f, 3}, 0.1f, Layers::ALL, COLLIDE, {}},        // 10 cm off
        {{6, 0.6f, 0}, 0.2f, Layers::ALL, COLLIDE, {"Ramp"}},
    };
    for (const Case& c : cases) {
        int count = Physics::OverlapSphere(c.center, c.radius, found, 8, c.mask, c.triggers);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(NameOf(found[i]));
        // The tables list names alphabetically, so the results are sorted too and the test does
        // not depend on the order in which OverlapSphere fills the buffer.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected) << c.center.x << "," << c.center.y << "," << c.center.z;
    }
    // The returned count stays within the buffer's size, so a caller can loop up to it without
    // reading past the end.
    EXPECT_EQ(Physics::OverlapSphere({0, 1.0f, 2.5f}, 0.6f, found, 1), 1);
}

TEST_F(PhysicsQueriesTest, QueriesFollowMovedColliderAndSkipSwitchedOffOnes) {
    Scene* scene = LoadQueries();
    SceneObject* crate = scene->FindRoot("Crate");
    RaycastHit hit;
    // No Step comes between the move and the ray: the query itself must see the new transform.
    // Centred on z = 1, the crate's front face is now 0.5 m away.
    crate->GetTransform().SetPosition({0, 0.5f, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, Layers::ALL, IGNORE));
    EXPECT_EQ(NameOf(hit), "Crate");
    EXPECT_NEAR(hit.Distance, 0.5f, 1e-3f);

    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, Layers::ALL, IGNORE));
    EXPECT_EQ(NameOf(hit), "Wall");
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    // Switching off the whole object must hide the collider just as switching off the component
    // did, and the component is enabled again first so that each way is tested alone.
    crate->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, Layers::ALL, IGNORE));
    EXPECT_EQ(NameOf(hit), "Wall");
    crate->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, Layers::ALL, IGNORE));
    EXPECT_EQ(NameOf(hit), "Crate");

    // A layer change takes effect at once, and so does a resize.
    crate->SetLayer(Layers::FromName("Pickup"));
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.0f, DEFAULT | INTERACTION, IGNORE));
    EXPECT_EQ(NameOf(hit), "Wall");
    crate->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
    // Three metres deep around z = 1, the crate now spans z = -0.5 to 2.5. The ray starts at -2
    // because the old origin would lie inside the box, and a ray does not hit a box from within.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -2}, {0, 0, 1}, hit, 10.0f, Layers::ALL, IGNORE));
    EXPECT_EQ(NameOf(hit), "Crate");
    EXPECT_NEAR(hit.Distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, CollidersWithNoSizeAreLeftOutWithOneLineEach) {
    // The capture has to exist before the level loads, since the lines it counts are written
    // during loading.
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("Degenerate");
    ASSERT_NE(scene, nullptr);
    const char* names[] = {"Flat Box", "Inside Out Ball", "No Pole", "Bad Mesh", "Squashed"};
    for (const char* name : names) {
        EXPECT_EQ(log.Count(std::string("scenes/Degenerate.json: object \"") + name + "\""), 1) << name;
        const Collider* c = scene->FindRoot(name)->GetComponent<Collider>();
        // Each collider component still exists on its object and can be fetched; it is only kept
        // out of the physics world, which is why a later resize can bring it in.
        EXPECT_FALSE(c->IsRegistered()) << name;
    }
    Collider* found[4];
    EXPECT_EQ(Physics::OverlapSphere(Math::ZERO, 2.0f, found, 4), 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    Step(3);
    // A sound size later brings the collider in.
    scene->FindRoot("Flat Box")->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Flat Box");
}

TEST_F(PhysicsQueriesTest, CollidersAndTriggersAreOutlinedInTheDebugLinesWhileTheyAreOn) {
    LoadQueries();
    DebugLines::Clear();
    Step(1);
    EXPECT_TRUE(DebugLines::Lines().empty()) << "nothing while the overlay is off";
    DebugLines::SetEnabled(true);
    Step(1);
    // The overlay is on for one step only. Its lines stay readable after it is switched off, so
    // the loop below sees that single step's outlines.
    DebugLines::SetEnabled(false);
    const Color trigger{1.0f, 0.85f, 0.2f, 1.0f};
    int triggerLines = 0, inZone = 0;
    for (const DebugLine& line : DebugLines::Lines()) {
        // Colour is the only mark that tells a trigger's outline from a solid one, so this value
        // has to match the one the overlay draws with.
        if (!(line.Color == trigger)) continue;
        ++triggerLines;
        // The zone spans x -1..1, y 0..2, z 1.5..2.5.
        auto inside = [](const Vector3& p) {
            return std::abs(p.x) <= 1.001f && p.y >= -0.001f && p.y <= 2.001f && p.z >= 1.499f && p.z <= 2.501f;
        };
        // A line counts only if both its ends lie within the zone, give or take a millimetre.
        inZone += inside(line.From) && inside(line.To);
    }
    // A box has 12 edges. Both counts being 12 means the zone is outlined once, in the right
    // place, and nothing else is drawn in the trigger colour.
    EXPECT_EQ(triggerLines, 12) << "the zone's box";
    EXPECT_EQ(inZone, 12);
    EXPECT_GT(DebugLines::Lines().size(), 12u * 4) << "the solid boxes, the ball, the pole and the meshes";
    DebugLines::Clear();
}

} // namespace
