// Particle systems through the frame loop, headless: bursts and rates, lifetimes, the end of a cycle, stop and
// clear, deactivation, motion under gravity, size and colour over life, and settings from scene data.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

constexpr float STEP = 0.0625f; // s; exact in binary

class ParticlesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Scene = World::Instance().AddScene(World::Instance().NewScene("Particles"));
        m_Scene->GoLive();
    }
    // A system that does not play by itself, with no emission unless a test asks for it.
    ParticleSystem* Make(const std::function<void(ParticleSettings&)>& setup) {
        SceneObject* object = m_Scene->CreateObject("Effect");
        // The object stays inactive until its settings are complete, since PlayOnAwake takes
        // effect on activation. The setup function runs after the two defaults and can override
        // them.
        object->SetActive(false);
        ParticleSystem* p = object->AddComponent<ParticleSystem>();
        ParticleSettings& s = p->Settings();
        s.PlayOnAwake = false;
        s.Rate = 0.0f;
        setup(s);
        object->SetActive(true);
        return p;
    }
    void Frames(int n) { Step(n, STEP); }
    Scene* m_Scene = nullptr;
};

TEST_F(ParticlesTest, BurstsLiveTheirLifetimeAndTheSystemStopsPlayingAfterTheLastDies) {
    ParticleSystem* p = Make([](ParticleSettings& s) {
        s.Duration = 1.0f;
        s.Looping = false;
        s.Lifetime = {0.75f, 0.75f};
        s.Bursts = {{0.0f, 5}, {0.5f, 3}};
    });
    EXPECT_FALSE(p->IsPlaying());
    Frames(2);
    EXPECT_EQ(p->ParticleCount(), 0u) << "not playing: nothing is emitted";

    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), 5u) << "a burst at the cycle's start fires in the first frame";
    Frames(6);
    EXPECT_EQ(p->ParticleCount(), 5u);
    Frames(1); // 0.5 s
    EXPECT_EQ(p->ParticleCount(), 8u);
    // Twelve frames have run, but particles do not age in the frame that emits them, so the first
    // burst is 11 frames old. It reaches its lifetime of 12 frames in the next one.
    Frames(4); // the first five are 0.6875 s old
    EXPECT_EQ(p->ParticleCount(), 8u);
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), 3u) << "0.75 s old: the first burst has died";
    Frames(3); // 1 s: the only cycle ends
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying()) << "the last particles still live";
    // The second burst came in the eighth frame. After this step, the nineteenth, it is 0.6875 s
    // old, and the twentieth ends it and with it the playing state.
    Frames(3);
    EXPECT_TRUE(p->IsPlaying());
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), 0u);
    EXPECT_FALSE(p->IsPlaying());
    Frames(20);
    EXPECT_EQ(p->ParticleCount(), 0u) << "a finished system emits no more";
}

TEST_F(ParticlesTest, RateEmitsEvenlyAndLoopingCyclesRepeatTheirBursts) {
    struct Case {
        const char* name;
        float rate;
        int max;
        int bursts;   // particles per burst at each cycle's start
        size_t after; // particles alive after 1 s
    } cases[] = {
        {"rate", 32.0f, 1000, 0, 32},
        {"rate and bursts", 32.0f, 1000, 1, 34}, // cycles of 0.5 s start at 0 and 0.5; the one at 1 s fires later
        {"capped", 1000.0f, 20, 0, 20},
    };
    for (const Case& c : cases) {
        ParticleSystem* p = Make([&](ParticleSettings& s) {
            s.Duration = 0.5f;
            s.Looping = true;
            // Far longer than the test, so no particle dies and the count equals what was emitted:
            // 32 from the rate alone, 32 + 2 with two bursts of one, and 20 where the cap holds
            // back a rate of 1000.
            s.Lifetime = {10.0f, 10.0f};
            s.Rate = c.rate;
            s.MaxParticles = c.max;
            if (c.bursts > 0) s.Bursts = {{0.0f, c.bursts}};
        });
        p->Play();
        Frames(16);
        EXPECT_EQ(p->ParticleCount(), c.after) << c.name;
        EXPECT_TRUE(p->IsEmitting()) << c.name;
        p->GetObject()->Destroy();
        Frames(1);
    }
}

TEST_F(ParticlesTest, StopLetsParticlesFadeClearRemovesThemAndDeactivationEndsEverything) {
    ParticleSystem* p = Make([](ParticleSettings& s) {
        // At 16 per second about one particle appears per frame and lives for 8 frames. The checks
        // use loose bounds, so they do not depend on the exact frame in which one is born or dies.
        s.Lifetime = {0.5f, 0.5f};
        s.Rate = 16.0f;
        s.PlayOnAwake = true;
    });
    EXPECT_TRUE(p->IsPlaying()) << "play on awake starts when the object becomes active";
    Frames(8);
    size_t alive = p->ParticleCount();
    EXPECT_GT(alive, 4u);
    p->Stop();
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsPlaying());
    Frames(1);
    EXPECT_LE(p->ParticleCount(), alive);
    EXPECT_GT(p->ParticleCount(), 0u);
    // With the frame above, 9 frames have passed since the stop. That is more than the 8-frame
    // lifetime, so even the youngest particle is gone.
    Frames(8);
    EXPECT_FALSE(p->IsPlaying());

    p->Play();
    Frames(4);
    EXPECT_GT(p->ParticleCount(), 0u);
    // With true the particles go at once, without a frame in between, while the plain Stop above
    // lets them live out their time.
    p->Stop(true);
    EXPECT_EQ(p->ParticleCount(), 0u);
    EXPECT_FALSE(p->IsPlaying());

    p->Play();
    Frames(4);
    p->GetObject()->SetActive(false);
    EXPECT_EQ(p->ParticleCount(), 0u);
    EXPECT_FALSE(p->IsPlaying());
    Frames(4);
    EXPECT_EQ(p->ParticleCount(), 0u) << "an inactive system does not run";
    p->GetObject()->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    // Emit adds its particles immediately. No frame has run since the activation, so a count of
    // exactly 3 also shows that nothing survived the deactivation.
    p->Emit(3);
    EXPECT_EQ(p->ParticleCount(), 3u);
}

TEST_F(ParticlesTest, ParticlesLeaveAlongTheObjectsUpFallUnderGravityAndShrinkAndFadeOverLife) {
    ParticleSystem* p = Make([](ParticleSettings& s) {
        s.Lifetime = {1.0f, 1.0f};
        s.Speed = {2.0f, 2.0f};
        s.Size = {0.4f, 0.4f};
        s.SizeOverLife = {1.0f, 0.0f};
        s.ColorStart = Color{1.0f, 0.0f, 0.0f, 1.0f};
        s.ColorEnd = Color{0.0f, 0.0f, 1.0f, 0.0f};
        s.Gravity = 1.0f;
        // A point shape with no angle leaves no spread in start position or direction, so the
        // expected values below can be exact.
        s.Shape = EParticleShape::Point;
        s.Angle = 0.0f;
    });
    Transform& t = p->GetTransform();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    t.SetRotation(Math::Euler(0.0f, 0.0f, 90.0f)); // up turns towards -x
    p->Emit(1);
    // This reference is used only before the next frames run. Later checks fetch the particle
    // again, since stepping may change the list it points into.
    const Particle& q = p->Particles()[0];
    EXPECT_NEAR(Math::Distance(q.Position, {1.0f, 2.0f, 3.0f}), 0.0f, 1e-5f);
    // Up turned by 90 degrees about z is -x, so the start velocity is (-2, 0, 0).
    EXPECT_NEAR(Math::Distance(q.Velocity, Math::Rotate(t.Rotation(), Math::UP) * 2.0f), 0.0f, 1e-5f);

    Frames(8); // 0.5 s of explicit steps
    // Repeats the system's own integration: gravity changes the velocity first, and the new
    // velocity then moves the particle. The order matters at this step size: after 8 steps the
    // drop is 36 * 9.81 * STEP * STEP, about 1.38, while moving first would give about 1.07.
    Vector3 v = Math::Rotate(t.Rotation(), Math::UP) * 2.0f, x(1.0f, 2.0f, 3.0f);
    for (int i = 0; i < 8; ++i) {
        v.y -= 9.81f * STEP;
        x += v * STEP;
    }
    ASSERT_EQ(p->ParticleCount(), 1u);
    EXPECT_NEAR(Math::Distance(p->Particles()[0].Velocity, v), 0.0f, 1e-4f);
    EXPECT_NEAR(Math::Distance(p->WorldPosition(p->Particles()[0]), x), 0.0f, 1e-4f);
    EXPECT_LT(p->Particles()[0].Velocity.y, 0.0f) << "it has begun to fall";
    // Half of the 1 s life has passed, so the size factor is halfway from 1 to 0 and 0.4 becomes
    // 0.2. Red, blue and alpha are likewise halfway between their start and end values.
    EXPECT_NEAR(p->CurrentSize(p->Particles()[0]), 0.2f, 1e-5f);
    Color c = p->CurrentColor(p->Particles()[0]);
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

TEST_F(ParticlesTest, LocalSpaceParticlesTravelWithTheirObject) {
    ParticleSystem* p = Make([](ParticleSettings& s) {
        s.Space = EParticleSpace::Local;
        s.Lifetime = {5.0f, 5.0f};
        // Without speed of its own, the particle can only reach the new place by following the
        // object, which moves after the emission.
        s.Speed = {0.0f, 0.0f};
        s.Shape = EParticleShape::Point;
    });
    p->Emit(1);
    p->GetTransform().SetPosition({4.0f, 0.0f, -2.0f});
    Frames(1);
    EXPECT_NEAR(Math::Distance(p->WorldPosition(p->Particles()[0]), {4.0f, 0.0f, -2.0f}), 0.0f, 1e-5f);
}

TEST_F(ParticlesTest, SceneDataSetsEveryFieldAndBadSettingsAreMadeSafe) {
    LogCapture log;
    std::vector<std::string> roots = Assets::Roots();
    Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/anim"});
    Scene* scene = SceneManager::LoadScene("Sparks", ELoadMode::Additive);
    // The roots go back right after the load and before the first assertion that can leave the
    // test, because this fixture does not restore them in TearDown.
    Assets::SetRoots(roots);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    ParticleSystem* p = scene->FindRoot("Sparks")->GetComponent<ParticleSystem>();
    const ParticleSettings& s = p->Settings();
    EXPECT_FLOAT_EQ(s.Duration, 0.5f);
    EXPECT_FALSE(s.Looping);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(s.Bursts.size(), 2u);
    EXPECT_EQ(s.Bursts[1].Count, 6);
    EXPECT_EQ(s.Shape, EParticleShape::Hemisphere);
    EXPECT_EQ(s.Space, EParticleSpace::Local);
    EXPECT_TRUE(s.Additive);
    EXPECT_FLOAT_EQ(s.ColorEnd.g, 0.4f);
    p->Play();
    Step(1, STEP);
    EXPECT_EQ(p->ParticleCount(), 12u);
    for (const Particle& q : p->Particles()) {
        EXPECT_GE(q.Lifetime, 0.4f);
        EXPECT_LE(q.Lifetime, 0.6f);
        // Positions are relative to the object here. The limit is 0.2 from its origin plus one
        // frame of travel at 3 units per second: 0.2 + 0.1875, with a small tolerance.
        EXPECT_LE(Math::Magnitude(q.Position), 0.2f + 3.0f * STEP + 1e-4f);
    }

    ParticleSystem* bad = Make([](ParticleSettings& s) {
        s.Duration = -1.0f;
        s.Lifetime = {-3.0f, -5.0f};
        s.MaxParticles = 1000000;
        s.Rate = -4.0f;
        s.Bursts = {{0.0f, -9}};
    });
    bad->Play();
    // Four frames are 0.25 s, well inside the corrected duration of 1 s. The system is still
    // emitting, yet the negative rate and burst count add no particles.
    Step(4, STEP);
    EXPECT_FLOAT_EQ(bad->Settings().Duration, 1.0f);
    EXPECT_EQ(bad->Settings().MaxParticles, 10000);
    EXPECT_EQ(bad->ParticleCount(), 0u);
    EXPECT_TRUE(bad->IsEmitting());
}

} // namespace
