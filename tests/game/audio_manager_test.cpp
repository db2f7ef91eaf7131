// The level's sound channels on the offline audio device: the pursuit music's intro, loop and fades (also when the
// chase ends during a pause or starts again while fading), the shaft ambience's fades on crouching and standing, the
// music volume on both music sources, and a looping sound that resumes where it stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/WorldFixture.h"

namespace {

constexpr float MUSIC = 0.8f; // the player's music volume in these tests
constexpr float SHAFT = 0.6f; // the shaft loop's volume in the fixture
constexpr int FPS = 60;

class AudioManagerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddAssetsFrom(MERROWBY_FIXTURES_DIR);
        ASSERT_TRUE(engine::Audio::Instance().OpenLoopback());
        engine::Scene* scene = engine::World::Instance().AddScene(engine::World::Instance().NewScene("Audio"));
        scene->GoLive();
        const auto* manager = engine::Assets::Load<engine::Template>("audio/AudioManager.json");
        ASSERT_NE(manager, nullptr);
        m_Root = manager->Instantiate(nullptr, scene);
        m_Manager = m_Root->GetComponent<AudioManager>();
        ASSERT_NE(m_Manager, nullptr);
        m_Manager->Initialize(nullptr);
        m_Manager->SetMusicVolume(MUSIC);
        m_Manager->Music()->Play();
        Step();
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Audio::Instance().CloseDevice();
        engine::Time::SetTimeScale(1.0f);
    }
    void Wait(float seconds) { Step(int(std::lround(seconds * FPS))); }
    // Frames stepped until the condition holds; -1 when it does not within `limit`.
    int FramesUntil(const std::function<bool()>& condition, int limit = 20 * FPS) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            Step();
        }
        return condition() ? limit : -1;
    }
    engine::AudioSource* Pursuit() const { return m_Manager->MusicPursuit(); }
    const engine::AudioClip* Intro() const {
        return engine::Assets::Load<engine::AudioClip>("music/pursuit_intro.wav");
    }
    const engine::AudioClip* Loop() const { return engine::Assets::Load<engine::AudioClip>("music/pursuit_loop.wav"); }
    // Into the pursuit loop.
    void ChaseUntilTheLoop() {
        m_Manager->ActivatePursuit();
        ASSERT_GT(FramesUntil([this] { return Pursuit()->Clip() == Loop(); }), 0);
    }

    engine::SceneObject* m_Root = nullptr;
    AudioManager* m_Manager = nullptr;
};

TEST_F(AudioManagerTest, APursuitPlaysItsIntroThenItsLoopFromHalfTheIntroAndFadesBackToTheMusic) {
    m_Manager->ActivatePursuit();
    EXPECT_TRUE(m_Manager->IsPursuit());
    EXPECT_EQ(m_Manager->Music()->Volume(), 0.0f) << "the music is muted";
    EXPECT_TRUE(m_Manager->Music()->IsPlaying()) << "but goes on";
    EXPECT_EQ(Pursuit()->Clip(), Intro());
    EXPECT_FALSE(Pursuit()->Loop());
    EXPECT_TRUE(Pursuit()->IsPlaying());
    EXPECT_FLOAT_EQ(Pursuit()->Volume(), MUSIC);

    // The loop cuts the intro off at its middle.
    int frames = FramesUntil([this] { return Pursuit()->Clip() == Loop(); });
    EXPECT_NEAR(frames, Intro()->Length() / 2.0f * FPS, 2.0f);
    EXPECT_TRUE(Pursuit()->Loop());
    EXPECT_TRUE(Pursuit()->IsPlaying());
    EXPECT_LT(Pursuit()->Time(), 0.1f) << "from its start";
    Step();
    EXPECT_TRUE(Pursuit()->IsHeard());

    // It loops on while the chase lasts, and asking again changes nothing.
    Wait(Loop()->Length() + 1.0f);
    m_Manager->ActivatePursuit();
    EXPECT_EQ(Pursuit()->Clip(), Loop());
    EXPECT_TRUE(Pursuit()->IsPlaying());

    // The end of the chase: the pursuit music fades out at 0.5 a second, then the music comes back as fast.
    m_Manager->StopPursuit();
    frames = FramesUntil([this] { return !Pursuit()->IsPlaying(); });
    EXPECT_NEAR(frames, MUSIC / 0.5f * FPS, 2.0f);
    EXPECT_EQ(Pursuit()->Volume(), 0.0f);
    frames = FramesUntil([this] { return m_Manager->Music()->Volume() >= MUSIC; });
    EXPECT_NEAR(frames, MUSIC / 0.5f * FPS, 2.0f);
    EXPECT_FLOAT_EQ(m_Manager->Music()->Volume(), MUSIC) << "never above the player's volume";
}

TEST_F(AudioManagerTest, APauseHoldsTheIntroButAPursuitThatEndsWhilePausedStillFadesOut) {
    m_Manager->ActivatePursuit();
    engine::Time::SetTimeScale(0.0f);
    Wait(Intro()->Length());
    EXPECT_EQ(Pursuit()->Clip(), Intro()) << "the intro's wait is game time";
    engine::Time::SetTimeScale(1.0f);
    ASSERT_GT(FramesUntil([this] { return Pursuit()->Clip() == Loop(); }), 0);

    engine::Time::SetTimeScale(0.0f);
    Step();
    m_Manager->StopPursuit();
    EXPECT_GT(FramesUntil([this] { return !Pursuit()->IsPlaying(); }, 5 * FPS), 0);
    EXPECT_GT(FramesUntil([this] { return m_Manager->Music()->Volume() >= MUSIC; }, 5 * FPS), 0);
}

TEST_F(AudioManagerTest, AChaseThatStartsAgainDuringTheFadeOutPlaysAtFullVolume) {
    ChaseUntilTheLoop();
    m_Manager->StopPursuit();
    Wait(0.5f);
    ASSERT_LT(Pursuit()->Volume(), MUSIC);
    ASSERT_TRUE(Pursuit()->IsPlaying());

    m_Manager->ActivatePursuit();
    EXPECT_EQ(Pursuit()->Clip(), Intro());
    // Long after the old fade would have ended, the new chase's music plays on as loud as the music volume.
    Wait(2.5f);
    EXPECT_TRUE(Pursuit()->IsPlaying());
    EXPECT_FLOAT_EQ(Pursuit()->Volume(), MUSIC);
    EXPECT_EQ(m_Manager->Music()->Volume(), 0.0f);
}

TEST_F(AudioManagerTest, TheMusicVolumeSetsBothMusicSourcesAlsoDuringAPursuit) {
    ChaseUntilTheLoop();
    m_Manager->SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(m_Manager->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Pursuit()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(m_Manager->Music()->Volume(), 0.3f) << "the muted music is heard again under the chase";
}

// Crouching for a while (never: the player only stands up), then standing up.
struct ShaftCase {
    const char* Name;
    float CrouchSeconds;    // < 0: never crouched
    float VolumeOnStanding; // reached when the player stands up
    float FadeOutSeconds;   // from standing up to the loop stopped
};

class ShaftTest : public AudioManagerTest, public ::testing::WithParamInterface<ShaftCase> {};

TEST_P(ShaftTest, TheShaftLoopFadesInOverOneSecondAndOutOverHalfASecondFromWhereItIs) {
    const ShaftCase& c = GetParam();
    engine::AudioSource* shaft = m_Manager->BackgroundShaft();
    EXPECT_EQ(shaft->Volume(), 0.0f) << "silent until the player crouches";
    if (c.CrouchSeconds >= 0.0f) {
        m_Manager->EnableBackgroundShaft(true);
        EXPECT_TRUE(shaft->IsPlaying());
        Wait(c.CrouchSeconds);
    }
    EXPECT_NEAR(shaft->Volume(), c.VolumeOnStanding, SHAFT / FPS + 1e-4f);
    m_Manager->EnableBackgroundShaft(false);
    int frames = FramesUntil([shaft] { return !shaft->IsPlaying(); });
    EXPECT_NEAR(frames, c.FadeOutSeconds * FPS, 1.0f);
    EXPECT_EQ(shaft->Volume(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, ShaftTest,
                         ::testing::Values(ShaftCase{"CrouchedLong", 1.5f, SHAFT, 0.5f},
                                           ShaftCase{"StoodUpWithin0_3s", 0.3f, SHAFT * 0.3f, 0.5f},
                                           ShaftCase{"NeverCrouched", -1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AudioManagerTest, ALoopOnAnObjectSwitchedOffAndOnResumesWhereItStopped) {
    engine::SceneObject* radio = m_Root->FindChild("Radio");
    ASSERT_NE(radio, nullptr);
    auto* source = radio->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source->IsPlaying());
    Wait(12.5f);
    const float stoppedAt = source->Time();
    ASSERT_NEAR(stoppedAt, 12.5f, 0.1f);
    radio->SetActive(false);
    Wait(1.0f);
    radio->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), stoppedAt, 0.05f);
}

} // namespace
