// The player's capsule on a small course, stepped frame by frame: falling and landing, sliding along a wall,
// steps and slopes, bumps, ignored colliders, crouching and standing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Walks the capsule with a steady velocity every frame, as the player's controller does, and keeps its bumps.
class Walker : public Component {
public:
    Vector3 velocity{0.0f};
    std::vector<ControllerHit> hits;
    void OnUpdate() override { GetObject()->GetComponent<CharacterController>()->SimpleMove(velocity); }
    void OnControllerColliderHit(const ControllerHit& hit) override { hits.push_back(hit); }
};

class PhysicsControllerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        UseAssetsFrom(MERROWBY_FIXTURES_DIR "/physics");
        m_Scene = SceneManager::LoadScene("Course");
        ASSERT_NE(m_Scene, nullptr);
        m_Player = m_Scene->FindRoot("Player");
        m_Capsule = m_Player->GetComponent<CharacterController>();
        m_Walker = m_Player->AddComponent<Walker>();
    }
    // Puts the player down at `feet` and lets it settle.
    void Place(const Vector3& feet) {
        m_Player->GetTransform().SetPosition(feet);
        m_Walker->velocity = Math::ZERO;
        Step(20);
        ASSERT_TRUE(m_Capsule->IsGrounded());
    }
    void Walk(const Vector3& velocity, float seconds) {
        m_Walker->velocity = velocity;
        Step(int(seconds * 60.0f + 0.5f));
    }
    Vector3 Feet() const { return m_Player->GetTransform().Position(); }

    Scene* m_Scene = nullptr;
    SceneObject* m_Player = nullptr;
    CharacterController* m_Capsule = nullptr;
    Walker* m_Walker = nullptr;
};

TEST_F(PhysicsControllerTest, FallsUnderGravityLandsAndStandsStill) {
    m_Player->GetTransform().SetPosition({0, 2, -5});
    Step(1);
    EXPECT_FALSE(m_Capsule->IsGrounded());
    Step(17); // 0.3 s of falling
    float fallen = 2.0f - Feet().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.3f * 0.3f, 0.06f);
    EXPECT_LT(m_Capsule->Velocity().y, -2.0f);
    Step(40);
    EXPECT_TRUE(m_Capsule->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
    EXPECT_TRUE(m_Capsule->CollisionFlags() & CharacterController::COLLIDED_BELOW);
    // Standing still on the ground is no movement at all.
    Vector3 rest = Feet();
    Step(30);
    EXPECT_EQ(Feet(), rest);
    EXPECT_EQ(m_Capsule->Velocity(), Math::ZERO);
    EXPECT_TRUE(m_Capsule->IsGrounded());
}

TEST_F(PhysicsControllerTest, WalksOffALedgeAndFalls) {
    Place({-20, 2, 0});
    EXPECT_NEAR(Feet().y, 2.0f, 0.02f);
    Walk({0, 0, 3}, 0.9f);
    EXPECT_FALSE(m_Capsule->IsGrounded());
    EXPECT_LT(Feet().y, 1.9f);
    Walk(Math::ZERO, 1.0f);
    EXPECT_TRUE(m_Capsule->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

TEST_F(PhysicsControllerTest, SlidesAlongAWallItWalksInto) {
    Place({0, 0, 0});
    Walk({2, 0, 2}, 2.0f);
    Vector3 at = Feet();
    EXPECT_NEAR(at.z, 2.9f - 0.3f, 0.03f) << "stops at the wall's face";
    EXPECT_GT(at.x, 3.5f) << "keeps going along it";
    EXPECT_TRUE(m_Capsule->IsGrounded());
    EXPECT_NEAR(m_Capsule->Velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(m_Capsule->Velocity().z, 0.0f, 0.05f);
    EXPECT_TRUE(m_Capsule->CollisionFlags() & CharacterController::COLLIDED_SIDES);
}

TEST_F(PhysicsControllerTest, ClimbsStepsUpToTheStepOffsetAndSlopesUpToTheSlopeLimit) {
    struct Case {
        const char* name;
        Vector3 start;
        float foot; // m: z where the step or ramp begins
        bool climbs;
        float rise; // height gained per metre past the foot, up to `top`
        float top;
    };
    const Case cases[] = {
        {"Low Step", {-5, 0, -10}, -8.0f, true, 1000.0f, 0.2f},
        {"High Step", {5, 0, -10}, -8.0f, false, 0.0f, 0.0f},
        {"Gentle Ramp", {20, 0, -2}, 1.0f, true, 1.456f / 4.0f, 1.456f},
        {"Steep Ramp", {25, 0, -2}, 1.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.start);
        m_Walker->hits.clear();
        Walk({0, 0, 1.5f}, 2.0f); // 3 m
        Vector3 at = Feet();
        EXPECT_TRUE(m_Capsule->IsGrounded());
        if (c.climbs) {
            EXPECT_NEAR(at.z, c.start.z + 3.0f, 0.1f);
            EXPECT_NEAR(at.y, std::min(c.top, (at.z - c.foot) * c.rise), 0.05f);
        } else {
            EXPECT_LT(at.z, c.foot) << "held at the foot";
            EXPECT_NEAR(at.y, 0.0f, 0.05f);
            bool bumped = false;
            for (const ControllerHit& h : m_Walker->hits)
                bumped |= h.Collider->GetObject()->Name() == c.name;
            EXPECT_TRUE(bumped);
        }
    }
}

TEST_F(PhysicsControllerTest, TellsEveryBumpWithColliderBodyAndDirection) {
    SceneObject* crate = m_Scene->CreateObject("Crate");
    crate->GetTransform().SetPosition({0, 0.5f, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    m_Player->FindChild("Box")->SetActive(false); // it would shove the crate ahead of the capsule
    Place({0, 0, -2});
    m_Walker->hits.clear();
    Walk({0, 0, 2}, 1.0f);
    bool ground = false, pushed = false;
    for (const ControllerHit& h : m_Walker->hits) {
        EXPECT_EQ(h.Controller, m_Capsule);
        if (h.Collider->GetObject()->Name() == "Floor") {
            ground = true;
            EXPECT_LT(h.MoveDirection.y, -0.9f);
            EXPECT_EQ(h.Rigidbody, nullptr);
        }
        if (h.Collider->GetObject() == crate) {
            pushed = true;
            EXPECT_EQ(h.Rigidbody, body);
            EXPECT_NEAR(h.MoveDirection.z, 1.0f, 1e-3f);
            EXPECT_LT(h.Normal.z, -0.9f);
        }
    }
    EXPECT_TRUE(ground);
    EXPECT_TRUE(pushed);
    EXPECT_NEAR(Feet().z, -0.5f - 0.3f, 0.02f) << "the capsule does not go through a body";
}

TEST_F(PhysicsControllerTest, IgnoresItsOwnChildrenAndPairsSwitchedOff) {
    // The child box stands inside the capsule and in front of it: the capsule walks as if it were not there.
    Place({0, 0, 0});
    Walk({0, 0, 2}, 0.5f);
    EXPECT_GT(Feet().z, 0.9f);

    // The wall stops it until the pair is switched off, and again once it is switched back on.
    Collider* wall = m_Scene->FindRoot("Wall")->GetComponent<Collider>();
    Walk({0, 0, 2}, 1.5f);
    EXPECT_NEAR(Feet().z, 2.6f, 0.03f);
    Physics::IgnoreCollision(*m_Capsule, *wall);
    EXPECT_TRUE(Physics::IsIgnoringCollision(*wall, *m_Capsule));
    Walk({0, 0, 2}, 0.5f);
    EXPECT_GT(Feet().z, 3.2f) << "walked through";
    Physics::IgnoreCollision(*m_Capsule, *wall, false);
    Walk({0, 0, -2}, 1.0f);
    EXPECT_NEAR(Feet().z, 3.1f + 0.3f, 0.03f) << "stopped by the wall's far face";
}

TEST_F(PhysicsControllerTest, CrouchesToHalfHeightAndStandsUpAgain) {
    m_Player->FindChild("Box")->SetActive(false);
    Place({0, 0, 0});
    // Halving the height around the same centre lifts the capsule's foot: it drops onto the floor.
    m_Capsule->SetHeight(0.9f);
    Step(30);
    EXPECT_TRUE(m_Capsule->IsGrounded());
    EXPECT_NEAR(Feet().y, -0.45f, 0.03f);
    // Standing up puts the foot into the floor: the capsule rises out of it.
    m_Capsule->SetHeight(1.8f);
    Step(2);
    EXPECT_NEAR(Feet().y, 0.0f, 0.03f);
    EXPECT_TRUE(m_Capsule->IsGrounded());
    // A wider capsule is pushed out of the wall it was put into.
    Place({0, 0, 2.5f});
    m_Capsule->SetRadius(0.5f);
    Step(2);
    EXPECT_LT(Feet().z, 2.9f - 0.5f + 0.02f);
}

// A capsule standing still does not sweep again while nothing near it changes; whatever comes, goes or moves under
// or against it is felt on the very next frames, as when it sweeps every frame.
TEST_F(PhysicsControllerTest, StandingStillFeelsEveryChangeUnderOrAgainstIt) {
    m_Player->FindChild("Box")->SetActive(false);
    struct Case {
        const char* name;
        bool body; // the platform is a crate resting on the floor
        std::function<void(SceneObject& platform)> change;
        float feetY;       // m, after the change
        float feetXAtMost; // m, relative to where it stood
    };
    const Case cases[] = {
        {"Nothing", false, [](SceneObject&) {}, 1.0f, 0.0f},
        {"Crate pushed away", true,
         [](SceneObject& p) {
             p.GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
         },
         0.0f, 0.0f},
        {"Platform switched off", false, [](SceneObject& p) { p.SetActive(false); }, 0.0f, 0.0f},
        {"Platform lowered", false,
         [](SceneObject& p) { p.GetTransform().SetPosition(p.GetTransform().Position() - Math::UP * 0.2f); }, 0.8f,
         0.0f},
        {"Platform raised into the foot", false,
         [](SceneObject& p) { p.GetTransform().SetPosition(p.GetTransform().Position() + Math::UP * 0.1f); }, 1.1f,
         0.0f},
        {"Platform ignored", false,
         [this](SceneObject& p) { Physics::IgnoreCollision(*m_Capsule, *p.GetComponent<Collider>()); }, 0.0f, 0.0f},
        {"Crate put into its side", false,
         [this](SceneObject& p) {
             SceneObject* crate = m_Scene->CreateObject("Crate");
             crate->GetTransform().SetPosition(p.GetTransform().Position() + Vector3(0.5f, 1.0f, 0.0f));
             crate->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
         },
         1.0f, -0.1f},
    };
    float x = -10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 3.0f;
        SceneObject* platform = m_Scene->CreateObject("Platform");
        platform->GetTransform().SetPosition({x, 0.5f, -20.0f});
        platform->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
        if (c.body) platform->AddComponent<Rigidbody>()->SetMass(50.0f);
        Place({x, 1.0f, -20.0f});
        m_Walker->hits.clear();
        Step(10);
        ASSERT_EQ(m_Walker->hits.size(), 10u) << "the ground is told every frame";
        for (const ControllerHit& h : m_Walker->hits)
            EXPECT_EQ(h.Collider->GetObject(), platform);
        c.change(*platform);
        Step(60);
        EXPECT_TRUE(m_Capsule->IsGrounded());
        EXPECT_NEAR(Feet().y, c.feetY, 0.02f);
        EXPECT_LE(Feet().x - x, c.feetXAtMost + 1e-4f);
        platform->SetActive(false);
    }
}

TEST_F(PhysicsControllerTest, AnInactiveCapsuleDoesNotMove) {
    Place({0, 0, 0});
    m_Capsule->SetEnabled(false);
    EXPECT_EQ(m_Capsule->Move({1, 0, 0}), 0u);
    EXPECT_EQ(Feet(), Vector3(0, Feet().y, 0));
    EXPECT_FALSE(m_Capsule->IsGrounded());
}

} // namespace
