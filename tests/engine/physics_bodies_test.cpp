// Rigid bodies in real fixed steps: falling and landing, kinematic and gravity switches, impulses and velocities,
// colliders that ride on a body, and pairs switched off.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class PhysicsBodiesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        UseAssetsFrom(MERROWBY_FIXTURES_DIR "/physics");
        m_Scene = SceneManager::LoadScene("Bodies");
        ASSERT_NE(m_Scene, nullptr);
    }
    SceneObject* Find(const char* name) const { return m_Scene->FindRoot(name); }
    Rigidbody* Body(const char* name) const { return Find(name)->GetComponent<Rigidbody>(); }
    Vector3 Position(const char* name) const { return Find(name)->GetTransform().Position(); }

    Scene* m_Scene = nullptr;
};

TEST_F(PhysicsBodiesTest, SceneDataSetsTheBodies) {
    EXPECT_EQ(Body("Crate")->Mass(), 2.0f);
    EXPECT_TRUE(Body("Hanging")->IsKinematic());
    EXPECT_FALSE(Body("Floater")->UseGravity());
    EXPECT_EQ(Body("Crate")->Driver(), Find("Crate")->GetComponent<Collider>());
    EXPECT_EQ(Find("Floater")->FindChild("Handle")->GetComponent<Collider>()->AttachedRigidbody(), Body("Floater"));
    EXPECT_EQ(Find("Floor")->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsBodiesTest, ABodyFallsLandsAndComesToRest) {
    // Frames of exactly one physics step each: after n steps a body has fallen g dt² n (n + 1) / 2.
    Step(12, 0.02f);
    EXPECT_NEAR(3.0f - Position("Crate").y, 9.81f * 0.02f * 0.02f * 12 * 13 / 2, 0.005f);
    EXPECT_LT(Body("Crate")->Velocity().y, -2.0f);
    Step(150);
    EXPECT_NEAR(Position("Crate").y, 0.25f, 0.02f);
    EXPECT_LT(Math::Magnitude(Body("Crate")->Velocity()), 0.05f);
    EXPECT_LT(Math::Angle(Find("Crate")->GetTransform().Rotation(), Math::IDENTITY), 1.0f);
}

TEST_F(PhysicsBodiesTest, KinematicBodiesHangUntilLetGo) {
    Step(30);
    EXPECT_EQ(Position("Hanging"), Vector3(3, 2, 0));
    Body("Hanging")->AddForce({0, 100, 0}, EForceMode::Impulse);
    Step(5);
    EXPECT_EQ(Position("Hanging"), Vector3(3, 2, 0)) << "kinematic bodies take no force";
    Body("Hanging")->SetKinematic(false);
    Step(60);
    EXPECT_NEAR(Position("Hanging").y, 0.2f, 0.02f);
}

TEST_F(PhysicsBodiesTest, ImpulsesAndVelocitiesMoveBodiesAndWhatRidesOnThem) {
    Rigidbody* floater = Body("Floater");
    floater->AddForce({1, 0, 0}, EForceMode::Impulse); // 0.5 kg: 2 m/s
    Step(1);
    EXPECT_NEAR(floater->Velocity().x, 2.0f, 1e-3f);
    Step(29); // 0.5 s
    EXPECT_NEAR(Position("Floater").x, -3.0f + 1.0f, 0.05f);
    EXPECT_NEAR(Position("Floater").y, 2.0f, 1e-3f) << "no gravity";
    // The handle rides along and can be hit where the body now is.
    RaycastHit hit;
    Vector3 handle = Find("Floater")->FindChild("Handle")->GetTransform().Position();
    ASSERT_TRUE(Physics::Raycast(handle + Vector3(0, 0, -2), {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetObject()->Name(), "Handle");

    floater->SetVelocity({0, 0, 0});
    floater->SetUseGravity(true);
    Step(60);
    EXPECT_NEAR(Position("Floater").y, 0.25f, 0.05f);
    floater->AddForce({0, 0, 3}, EForceMode::VelocityChange);
    Step(1);
    EXPECT_GT(floater->Velocity().z, 2.0f);
}

TEST_F(PhysicsBodiesTest, ABodyFallsThroughAFloorItIgnores) {
    Collider& crate = *Find("Crate")->GetComponent<Collider>();
    Collider& floor = *Find("Floor")->GetComponent<Collider>();
    Physics::IgnoreCollision(crate, floor);
    Step(90);
    EXPECT_LT(Position("Crate").y, -1.0f);
    Physics::IgnoreCollision(crate, floor, false);
    EXPECT_FALSE(Physics::IsIgnoringCollision(crate, floor));
    Find("Crate")->GetTransform().SetPosition({0, 1, 0});
    Body("Crate")->SetVelocity(Math::ZERO);
    Step(90);
    EXPECT_NEAR(Position("Crate").y, 0.25f, 0.02f) << "collides again";
}

TEST_F(PhysicsBodiesTest, SwitchingTheBodyOffLeavesItsColliderWhereItIs) {
    Step(20);
    Rigidbody* crate = Body("Crate");
    crate->SetEnabled(false);
    Vector3 at = Position("Crate");
    Step(30);
    EXPECT_EQ(Position("Crate"), at);
    EXPECT_EQ(crate->Velocity(), Math::ZERO);
    EXPECT_EQ(crate->Driver(), nullptr);
    crate->SetEnabled(true);
    Step(90);
    EXPECT_NEAR(Position("Crate").y, 0.25f, 0.02f);
}

// A crate at rest sleeps through the steps, its place untouched; a kinematic box slid into it by code wakes it and
// pushes it along.
TEST_F(PhysicsBodiesTest, ASleepingBodyStaysPutUntilAKinematicBodyPushesIt) {
    Step(400); // landed, then long enough still to fall asleep
    ASSERT_TRUE(Body("Crate")->IsSleeping());
    Vector3 rest = Position("Crate");
    Step(60);
    EXPECT_TRUE(Body("Crate")->IsSleeping());
    EXPECT_EQ(Position("Crate"), rest);

    Transform& pusher = Find("Hanging")->GetTransform();
    pusher.SetPosition({1.0f, 0.25f, 0});
    for (int i = 0; i < 60; ++i) { // 1.5 m in a second, from the crate's right through where it rests
        pusher.SetPosition(pusher.Position() - Vector3(1.5f / 60.0f, 0, 0));
        Step(1);
    }
    EXPECT_FALSE(Body("Crate")->IsSleeping()) << "the pusher woke it";
    EXPECT_LT(Position("Crate").x, rest.x - 0.2f) << "and pushed it aside";
}

} // namespace
