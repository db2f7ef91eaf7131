// Trigger volumes in real fixed steps: one enter, stays, one exit, on both sides; what sets a trigger off and
// what does not; re-parenting without false events; deactivation without exit; pauses; handlers that switch
// colliders off.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Writes down the trigger events its object hears: "Enter Player", "Stay Player", "Exit Player".
class Recorder : public Component {
public:
    std::vector<std::string> events;
    int fixedSteps = 0;
    Collider* disableOnEnter = nullptr;
    void OnFixedUpdate() override { ++fixedSteps; }
    void OnTriggerEnter(Collider& other) override {
        Add("Enter", other);
        if (disableOnEnter) disableOnEnter->SetEnabled(false);
    }
    void OnTriggerStay(Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(Collider& other) override { Add("Exit", other); }
    int Count(const std::string& what) const { return int(std::count(events.begin(), events.end(), what)); }

private:
    void Add(const char* kind, Collider& other) {
        events.push_back(std::string(kind) + " " + other.GetObject()->Name());
    }
};

// Walks the capsule each frame.
class Walker : public Component {
public:
    Vector3 velocity{0.0f};
    void OnUpdate() override { GetObject()->GetComponent<CharacterController>()->SimpleMove(velocity); }
};

class PhysicsTriggersTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        UseAssetsFrom(MERROWBY_FIXTURES_DIR "/physics");
        m_Scene = SceneManager::LoadScene("Triggers");
        ASSERT_NE(m_Scene, nullptr);
        m_Player = Find("Player");
        m_Walker = m_Player->AddComponent<Walker>();
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        WorldTest::TearDown();
    }
    SceneObject* Find(const char* name) const { return m_Scene->FindRoot(name); }
    Recorder* Listen(const char* name) { return Find(name)->AddComponent<Recorder>(); }

    Scene* m_Scene = nullptr;
    SceneObject* m_Player = nullptr;
    Walker* m_Walker = nullptr;
};

TEST_F(PhysicsTriggersTest, TheCapsuleWalkingThroughGivesOneEnterStaysAndOneExitOnBothSides) {
    Recorder* zone = Listen("Zone");
    Recorder* player = m_Player->AddComponent<Recorder>();
    m_Walker->velocity = {0, 0, 2};
    Step(240); // 8 m: in at about z = 3.7, out at about z = 6.3
    EXPECT_EQ(zone->Count("Enter Player"), 1);
    EXPECT_EQ(zone->Count("Exit Player"), 1);
    // About 2.6 m at 2 m/s in steps of 0.02 s.
    EXPECT_NEAR(zone->Count("Stay Player"), 65, 4);
    ASSERT_FALSE(zone->events.empty());
    EXPECT_EQ(zone->events.front(), "Enter Player");
    EXPECT_EQ(zone->events.back(), "Exit Player");
    EXPECT_EQ(player->Count("Enter Zone"), 1);
    EXPECT_EQ(player->Count("Exit Zone"), 1);
    EXPECT_EQ(player->Count("Stay Zone"), zone->Count("Stay Player"));
}

TEST_F(PhysicsTriggersTest, BodiesSetTriggersOffAndStaticCollidersDoNot) {
    Recorder* drop = Listen("Drop Zone");
    Recorder* bench = Listen("Bench Zone");
    Step(90);
    EXPECT_EQ(drop->Count("Enter Crate"), 1) << "the falling crate lands inside";
    EXPECT_GT(drop->Count("Stay Crate"), 10);
    EXPECT_TRUE(bench->events.empty()) << "a static bench inside a static trigger is nothing";
    // A kinematic body moved into the bench's zone sets it off.
    Rigidbody* crate = Find("Crate")->GetComponent<Rigidbody>();
    crate->SetKinematic(true);
    Find("Crate")->GetTransform().SetPosition({-6, 0.8f, 5});
    Step(3);
    EXPECT_EQ(bench->Count("Enter Crate"), 1);
    EXPECT_EQ(drop->Count("Exit Crate"), 1);
}

// Nothing of the two moves for many steps: the zone keeps hearing the crate every step, and hears it leave and
// come back as soon as the zone itself is carried a hair's breadth off its side and back.
TEST_F(PhysicsTriggersTest, ARestingPairStaysTouchedAndNoticesTheZoneMovingAwayAndBack) {
    Recorder* bench = Listen("Bench Zone");
    Rigidbody* crate = Find("Crate")->GetComponent<Rigidbody>();
    crate->SetKinematic(true);
    Find("Crate")->GetTransform().SetPosition({-6, 0.8f, 5});
    Step(30);
    ASSERT_EQ(bench->Count("Enter Crate"), 1);
    int stays = bench->Count("Stay Crate");
    int steps = bench->fixedSteps;
    Step(300);
    EXPECT_EQ(bench->Count("Stay Crate") - stays, bench->fixedSteps - steps)
        << "one stay every fixed step while they rest together";
    SceneObject* zone = Find("Bench Zone");
    // The crate spans x from -6.25 to -5.75; the zone's side is 1 m from its centre, now 1 cm short of the crate.
    zone->GetTransform().SetPosition({-7.26f, 0.5f, 5});
    Step(3);
    EXPECT_EQ(bench->Count("Exit Crate"), 1);
    zone->GetTransform().SetPosition({-6, 0.5f, 5});
    Step(3);
    EXPECT_EQ(bench->Count("Enter Crate"), 2);
    EXPECT_EQ(bench->events.back(), "Stay Crate");
}

TEST_F(PhysicsTriggersTest, ReparentingAnOverlappingTriggerGivesNoFalseEvents) {
    Recorder* box = Listen("Box");
    m_Player->GetTransform().SetPosition({0, 0, -3.4f});
    Step(10);
    ASSERT_EQ(box->Count("Enter Player"), 1);
    // The player puts the box on, as with a hiding box, walks with it, and puts it down again.
    SceneObject* hidingBox = Find("Box");
    hidingBox->SetParent(m_Player, true);
    Step(10);
    m_Walker->velocity = {1, 0, 0};
    Step(30);
    m_Walker->velocity = Math::ZERO;
    hidingBox->SetParent(nullptr, true);
    Step(10);
    EXPECT_EQ(box->Count("Enter Player"), 1);
    EXPECT_EQ(box->Count("Exit Player"), 0);
    EXPECT_GT(m_Player->GetTransform().Position().x, 0.4f) << "the box's own solid part did not stop the capsule";
    EXPECT_NEAR(hidingBox->GetTransform().Position().x, m_Player->GetTransform().Position().x, 1e-4f);
}

TEST_F(PhysicsTriggersTest, DeactivationSendsNoExitAndReactivationEntersAgain) {
    Recorder* zone = Listen("Zone");
    m_Player->GetTransform().SetPosition({0, 0, 5});
    Step(5);
    ASSERT_EQ(zone->Count("Enter Player"), 1);
    Find("Zone")->SetActive(false);
    Step(5);
    Find("Zone")->SetActive(true);
    Step(5);
    m_Player->SetActive(false);
    Step(5);
    m_Player->SetActive(true);
    Step(5);
    EXPECT_EQ(zone->Count("Exit Player"), 0);
    EXPECT_EQ(zone->Count("Enter Player"), 3);
}

TEST_F(PhysicsTriggersTest, IgnoredPairsAndPausedGamesGiveNoEvents) {
    Recorder* zone = Listen("Zone");
    Physics::IgnoreCollision(*m_Player->GetComponent<Collider>(), *Find("Zone")->GetComponent<Collider>());
    m_Player->GetTransform().SetPosition({0, 0, 5});
    Step(5);
    EXPECT_TRUE(zone->events.empty());
    Physics::IgnoreCollision(*m_Player->GetComponent<Collider>(), *Find("Zone")->GetComponent<Collider>(), false);
    Step(2);
    EXPECT_EQ(zone->Count("Enter Player"), 1);

    Time::SetTimeScale(0.0f);
    size_t before = zone->events.size();
    Vector3 crate = Find("Crate")->GetTransform().Position();
    Step(20);
    EXPECT_EQ(zone->events.size(), before) << "no steps, so no stays";
    EXPECT_EQ(Find("Crate")->GetTransform().Position(), crate) << "nothing falls";
}

TEST_F(PhysicsTriggersTest, AHandlerSwitchingTheOtherColliderOffEndsItsEventsQuietly) {
    Recorder* zone = Listen("Zone");
    Recorder* player = m_Player->AddComponent<Recorder>();
    zone->disableOnEnter = m_Player->GetComponent<Collider>();
    m_Player->GetTransform().SetPosition({0, 0, 5});
    Step(10);
    EXPECT_EQ(zone->events, std::vector<std::string>{"Enter Player"});
    EXPECT_TRUE(player->events.empty()) << "switched off before its side was told";
    // Components hear trigger events even while disabled, so that a contact can enable them.
    zone->disableOnEnter = nullptr;
    zone->SetEnabled(false);
    m_Player->GetComponent<Collider>()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(zone->Count("Enter Player"), 2);
}

} // namespace
