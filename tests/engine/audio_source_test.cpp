// Audio sources frame by frame: through the offline device (what is heard, how loud, for how long, from where,
// and which voices the voice limit keeps) and without any device (the same voices on the frame's time).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

constexpr int RATE = 48000;      // Hz, of the device and of the clips made here
constexpr int FRAME = RATE / 60; // samples rendered per stepped frame
constexpr float SILENT = 1e-4f;  // below this a sample counts as silence

class AudioWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({MERROWBY_FIXTURES_DIR});
        m_Scene = World::Instance().AddScene(World::Instance().NewScene("Audio"));
        m_Scene->GoLive();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Audio& audio = Audio::Instance();
        audio.CloseDevice();
        for (EAudioGroup g : {EAudioGroup::Master, EAudioGroup::Music, EAudioGroup::Effects})
            audio.SetVolume(g, 1.0f);
        audio.SetMaxAudibleVoices(Audio::DEFAULT_AUDIBLE_VOICES);
        Screen::SetFocused(true);
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }

    static std::unique_ptr<AudioClip> Clip(float seconds, const std::function<double(size_t i, size_t n)>& value) {
        auto clip = std::make_unique<AudioClip>();
        clip->SampleRate = RATE;
        clip->Channels = 1;
        clip->Samples.resize(size_t(seconds * RATE));
        size_t n = clip->Samples.size();
        for (size_t i = 0; i < n; ++i)
            clip->Samples[i] = int16_t(std::lround(32767.0 * value(i, n)));
        return clip;
    }
    // A sine tone at half of full scale.
    static std::unique_ptr<AudioClip> Tone(double hz, float seconds) {
        return Clip(seconds, [hz](size_t i, size_t) { return 0.5 * std::sin(2.0 * std::numbers::pi * hz * i / RATE); });
    }
    // A steady level, so that what is heard is the level itself.
    static std::unique_ptr<AudioClip> Steady(float level, float seconds) {
        return Clip(seconds, [level](size_t, size_t) { return level; });
    }
    // A rising level from 0.1 to 0.9: every sample heard tells where in the clip it comes from.
    static std::unique_ptr<AudioClip> Ramp(float seconds) {
        return Clip(seconds, [](size_t i, size_t n) { return 0.1 + 0.8 * double(i) / double(n); });
    }

    AudioSource* MakeSource(const AudioClip* clip, const Vector3& position = Vector3(0.0f)) {
        SceneObject* o = m_Scene->CreateObject("Speaker");
        o->GetTransform().SetPosition(position);
        AudioSource* s = o->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        return s;
    }
    SceneObject* MakeListener(const Vector3& position, float yawDegrees) {
        SceneObject* o = m_Scene->CreateObject("Camera");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(Vector3(0.0f, yawDegrees, 0.0f));
        o->AddComponent<AudioListener>();
        return o;
    }

    Scene* m_Scene = nullptr;

private:
    std::vector<std::string> m_Roots;
};

class AudioSourceTest : public AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        ASSERT_TRUE(Audio::Instance().OpenLoopback(RATE));
        // The level a centred voice of full volume is heard at, per unit of clip level.
        auto probe = Steady(0.5f, 0.1f);
        AudioSource* s = MakeSource(probe.get());
        s->Play();
        Step(2);
        m_Centre = Channel(0).back() / 0.5f;
        s->GetObject()->Destroy();
        Step(2);
        Audio::Instance().ClearRendered();
    }

    // One channel (0 left, 1 right) of what was rendered since the last clear.
    static std::vector<float> Channel(int channel) {
        const std::vector<float>& r = Audio::Instance().Rendered();
        std::vector<float> out(r.size() / 2);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = r[2 * i + size_t(channel)];
        return out;
    }
    static double Rms(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
        to = std::min(to, x.size());
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += double(x[i]) * x[i];
        return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
    }
    // Amplitude of one frequency.
    static double ToneLevel(const std::vector<float>& x, double hz, size_t from = 0) {
        double re = 0.0, im = 0.0;
        for (size_t i = from; i < x.size(); ++i) {
            double phase = 2.0 * std::numbers::pi * hz * double(i) / RATE;
            re += x[i] * std::cos(phase);
            im += x[i] * std::sin(phase);
        }
        return x.size() > from ? 2.0 * std::hypot(re, im) / double(x.size() - from) : 0.0;
    }
    // The first sample that is not silence, or the length when there is none.
    static size_t Onset(const std::vector<float>& x) {
        size_t i = 0;
        while (i < x.size() && std::fabs(x[i]) < SILENT)
            ++i;
        return i;
    }
    // The clip frame a heard sample of a centred ramp clip came from.
    double RampFrame(float heard, const AudioClip& ramp) const {
        return (heard / m_Centre - 0.1) / 0.8 * double(ramp.Frames());
    }

    float m_Centre = 0.0f;
};

TEST_F(AudioSourceTest, AudioSource_PlayGivesTheClipsSignalFromTheNextFrame) {
    auto tone = Tone(440.0, 1.0f);
    AudioSource* s = MakeSource(tone.get());
    Step(3);
    EXPECT_EQ(Onset(Channel(0)), Channel(0).size()) << "nothing plays before Play";
    EXPECT_FALSE(s->IsPlaying());

    Audio::Instance().ClearRendered();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Step(20);
    std::vector<float> left = Channel(0);
    ASSERT_EQ(left.size(), size_t(20 * FRAME));
    // The frame in which Play was called is already out; the clip starts right after it, from its beginning
    // (where the sine is still 0).
    EXPECT_NEAR(double(Onset(left)), double(FRAME), 1.0);
    EXPECT_NEAR(ToneLevel(left, 440.0, FRAME), 0.5 * m_Centre, 0.01);
    EXPECT_LT(ToneLevel(left, 660.0, FRAME), 0.01);
    EXPECT_NEAR(ToneLevel(Channel(1), 440.0, FRAME), 0.5 * m_Centre, 0.01) << "a 2D source is centred";
    EXPECT_NEAR(s->Time(), 19.0f / 60.0f, 1e-4f);
}

struct VolumeCase {
    float volume;
    EAudioGroup group;
    float groupVolume;
    float master;
    bool mute;
    float heard; // times the clip's level
};

TEST_F(AudioSourceTest, AudioSource_VolumeGroupsAndMuteScaleTheLevel) {
    const VolumeCase cases[] = {
        {1.0f, EAudioGroup::Effects, 1.0f, 1.0f, false, 1.0f},   {0.5f, EAudioGroup::Effects, 1.0f, 1.0f, false, 0.5f},
        {0.25f, EAudioGroup::Music, 1.0f, 1.0f, false, 0.25f},   {1.0f, EAudioGroup::Music, 0.4f, 1.0f, false, 0.4f},
        {0.5f, EAudioGroup::Effects, 0.5f, 0.5f, false, 0.125f}, {1.0f, EAudioGroup::Master, 1.0f, 0.3f, false, 0.3f},
        {1.0f, EAudioGroup::Effects, 0.0f, 1.0f, false, 0.0f},   {1.0f, EAudioGroup::Effects, 1.0f, 1.0f, true, 0.0f},
    };
    auto steady = Steady(0.5f, 1.0f);
    Audio& audio = Audio::Instance();
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " group " << int(c.group) << " at " << c.groupVolume
                                        << " master " << c.master << " mute " << c.mute);
        AudioSource* s = MakeSource(steady.get());
        s->SetVolume(c.volume);
        s->SetGroup(c.group);
        s->SetMute(c.mute);
        audio.SetVolume(c.group, c.groupVolume);
        audio.SetVolume(EAudioGroup::Master, c.master);
        s->Play();
        Step(2);
        audio.ClearRendered();
        Step(3);
        EXPECT_NEAR(Rms(Channel(0)), 0.5 * c.heard * m_Centre, 1e-4);
        // A muted or silenced voice still plays on.
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_NEAR(s->Time(), 4.0f / 60.0f, 1e-4f);
        s->GetObject()->Destroy();
        for (EAudioGroup g : {EAudioGroup::Master, EAudioGroup::Music, EAudioGroup::Effects})
            audio.SetVolume(g, 1.0f);
        Step();
    }
}

TEST_F(AudioSourceTest, AudioSource_StopSilencesFromTheNextFrame) {
    auto steady = Steady(0.5f, 2.0f);
    AudioSource* s = MakeSource(steady.get());
    s->Play();
    Step(10);
    Audio::Instance().ClearRendered();
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f);
    Step(5);
    std::vector<float> left = Channel(0);
    // The frame in which Stop was called had its sound; nothing after it.
    EXPECT_GT(Rms(left, 0, FRAME), 0.1);
    EXPECT_EQ(Onset(std::vector<float>(left.begin() + FRAME, left.end())), size_t(4 * FRAME));
    EXPECT_EQ(Audio::Instance().PlayingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, AudioSource_ALoopingClipWrapsAndAPlainOneEnds) {
    auto ramp = Ramp(0.25f);
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "plain");
        AudioSource* s = MakeSource(ramp.get());
        s->SetLoop(loop);
        s->Play();
        Step(); // the frame of Play
        Audio::Instance().ClearRendered();
        // The clip lasts 15 frames of 1/60 s.
        Step(14);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_NEAR(s->Time(), 14.0f / 60.0f, 1e-4f);
        Step();
        EXPECT_EQ(s->IsPlaying(), loop);
        Step(45);
        std::vector<float> left = Channel(0);
        ASSERT_EQ(left.size(), size_t(60 * FRAME));
        EXPECT_NEAR(RampFrame(left[100], *ramp), 100.0, 3.0);
        EXPECT_NEAR(RampFrame(left[15 * FRAME - 1], *ramp), 15.0 * FRAME - 1, 3.0);
        if (loop) {
            // Round again and again, where the source says it is.
            EXPECT_TRUE(s->IsPlaying());
            EXPECT_NEAR(s->Time(), 0.0f, 1e-4f) << "a whole second is four rounds";
            EXPECT_NEAR(RampFrame(left[15 * FRAME + 100], *ramp), 100.0, 3.0);
            EXPECT_NEAR(RampFrame(left[50 * FRAME + 7], *ramp), 5.0 * FRAME + 7, 3.0);
        } else {
            EXPECT_FALSE(s->IsPlaying());
            EXPECT_EQ(Onset(std::vector<float>(left.begin() + 15 * FRAME, left.end())), size_t(45 * FRAME));
            EXPECT_EQ(s->Time(), 0.0f);
        }
        s->GetObject()->Destroy();
        Step();
    }
}

TEST_F(AudioSourceTest, AudioSource_PlayDelayedStartsAfterItsDelay) {
    auto steady = Steady(0.5f, 1.0f);
    for (float delay : {0.0f, 0.1f, 0.25f, 0.5f}) {
        SCOPED_TRACE(delay);
        AudioSource* s = MakeSource(steady.get());
        Audio::Instance().ClearRendered();
        s->PlayDelayed(delay);
        // Waiting counts as playing.
        EXPECT_TRUE(s->IsPlaying());
        Step(45);
        // Play would be heard from the next frame on; the delay comes on top.
        EXPECT_NEAR(double(Onset(Channel(0))), double(FRAME) + delay * RATE, 1.0);
        EXPECT_NEAR(s->Time(), 44.0f / 60.0f - delay, 1e-4f);
        s->GetObject()->Destroy();
        Step(2);
    }
}

TEST_F(AudioSourceTest, AudioSource_OneShotsOverlapAndStopEndsThem) {
    auto steady = Steady(0.2f, 2.0f);
    auto tone = Tone(660.0, 2.0f);
    AudioSource* s = MakeSource(tone.get());
    s->Play();
    s->PlayOneShot(steady.get());
    Step(5);
    s->PlayOneShot(steady.get());
    s->PlayOneShot(steady.get(), 0.5f);
    Step(5);
    Audio& audio = Audio::Instance();
    audio.ClearRendered();
    Step(5);
    std::vector<float> left = Channel(0);
    // The clip and three one-shots of the same sound at once: 0.2 + 0.2 + 0.1 on top of the tone.
    EXPECT_EQ(audio.PlayingVoiceCount(), 4);
    EXPECT_NEAR(ToneLevel(left, 660.0), 0.5 * m_Centre, 0.01);
    double mean = 0.0;
    for (float x : left)
        mean += x;
    EXPECT_NEAR(mean / double(left.size()), 0.5 * m_Centre, 0.01);

    audio.ClearRendered();
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    Step(3);
    left = Channel(0);
    EXPECT_EQ(Onset(std::vector<float>(left.begin() + FRAME, left.end())), size_t(2 * FRAME));
    EXPECT_EQ(audio.PlayingVoiceCount(), 0);

    // A one-shot alone keeps the source playing until it is over.
    s->PlayOneShot(steady.get());
    EXPECT_TRUE(s->IsPlaying());
    Step(125);
    EXPECT_FALSE(s->IsPlaying());
}

struct DistanceCase {
    EAudioRolloff rolloff;
    float minDistance; // m
    float maxDistance; // m
    float distance;    // m
    float spatialBlend;
    float heard; // times the level at MinDistance
};

TEST_F(AudioSourceTest, AudioSource_ThreeDSourcesFadeWithDistanceFromTheListener) {
    const DistanceCase cases[] = {
        {EAudioRolloff::Logarithmic, 1.0f, 50.0f, 0.5f, 1.0f, 1.0f},
        {EAudioRolloff::Logarithmic, 1.0f, 50.0f, 2.0f, 1.0f, 0.5f},
        {EAudioRolloff::Logarithmic, 2.0f, 50.0f, 8.0f, 1.0f, 0.25f},
        {EAudioRolloff::Logarithmic, 1.0f, 10.0f, 40.0f, 1.0f, 0.1f}, // holds beyond MaxDistance
        {EAudioRolloff::Linear, 1.0f, 11.0f, 6.0f, 1.0f, 0.5f},
        {EAudioRolloff::Linear, 1.0f, 11.0f, 11.0f, 1.0f, 0.0f},
        {EAudioRolloff::Linear, 1.0f, 11.0f, 30.0f, 1.0f, 0.0f},
        {EAudioRolloff::Logarithmic, 1.0f, 50.0f, 4.0f, 0.5f, 0.625f}, // halfway between 2D and 3D
    };
    // The listener stands at (10, 0, 0) facing +X; sources are placed straight ahead of it.
    MakeListener(Vector3(10.0f, 0.0f, 0.0f), 90.0f);
    auto steady = Steady(0.5f, 1.0f);
    auto heardAt = [&](const DistanceCase& c, float distance) {
        AudioSource* s = MakeSource(steady.get(), Vector3(10.0f + distance, 0.0f, 0.0f));
        s->SetSpatialBlend(c.spatialBlend);
        s->SetRolloff(c.rolloff);
        s->SetDistances(c.minDistance, c.maxDistance);
        s->Play();
        Step(2);
        Audio::Instance().ClearRendered();
        Step(2);
        double level = Rms(Channel(0));
        s->GetObject()->Destroy();
        Step();
        return level;
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rolloff " << int(c.rolloff) << " " << c.minDistance << ".." << c.maxDistance
                                        << " at " << c.distance << " blend " << c.spatialBlend);
        double full = heardAt(c, c.minDistance);
        ASSERT_GT(full, 0.1);
        EXPECT_NEAR(heardAt(c, c.distance) / full, c.heard, 0.005);
    }

    // A source to the listener's right is heard on the right.
    struct SideCase {
        Vector3 position;
        bool right;
    } sides[] = {{{10.0f, 0.0f, -3.0f}, true}, {{10.0f, 0.0f, 3.0f}, false}};
    for (const SideCase& side : sides) {
        SCOPED_TRACE(side.right ? "right" : "left");
        AudioSource* s = MakeSource(steady.get(), side.position);
        s->SetSpatialBlend(1.0f);
        s->Play();
        Step(2);
        Audio::Instance().ClearRendered();
        Step(2);
        double left = Rms(Channel(0)), right = Rms(Channel(1));
        EXPECT_GT(side.right ? right : left, 2.0 * (side.right ? left : right));
        s->GetObject()->Destroy();
        Step();
    }
}

TEST_F(AudioSourceTest, AudioSource_TheVoiceLimitKeepsTheHigherPriority) {
    Audio& audio = Audio::Instance();
    audio.SetMaxAudibleVoices(1);
    auto musicClip = Tone(440.0, 4.0f);
    auto effectClip = Tone(660.0, 4.0f);
    AudioSource* music = MakeSource(musicClip.get());
    music->SetPriority(AudioSource::HIGHEST_PRIORITY);
    music->SetGroup(EAudioGroup::Music);
    music->SetVolume(0.3f);
    music->SetLoop(true);
    AudioSource* effect = MakeSource(effectClip.get());
    effect->SetVolume(1.0f);
    effect->Play();
    music->Play();
    Step(2);
    audio.ClearRendered();
    Step(10);
    // The quieter music is heard and the louder effect waits, still playing.
    std::vector<float> left = Channel(0);
    EXPECT_NEAR(ToneLevel(left, 440.0), 0.5 * 0.3 * m_Centre, 0.005);
    EXPECT_LT(ToneLevel(left, 660.0), 0.002);
    EXPECT_TRUE(music->IsHeard());
    EXPECT_FALSE(effect->IsHeard());
    EXPECT_TRUE(effect->IsPlaying());

    // With the music gone the effect is heard, where it has got to by now.
    music->Stop();
    Step();
    EXPECT_TRUE(effect->IsHeard());
    EXPECT_NEAR(effect->Time(), 12.0f / 60.0f, 1e-4f);
    audio.ClearRendered();
    Step(10);
    // Coming in midway, it fades in over its first frame.
    EXPECT_NEAR(ToneLevel(Channel(0), 660.0, FRAME), 0.5 * m_Centre, 0.01);

    // A crowded moment: more effects than voices and more one-shots than the service holds.
    audio.SetMaxAudibleVoices(4);
    music->Play();
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < 8; ++i) {
        crowd.push_back(MakeSource(effectClip.get()));
        crowd.back()->Play();
    }
    for (int i = 0; i < Audio::MAX_VOICES + 20; ++i)
        crowd[size_t(i) % crowd.size()]->PlayOneShot(effectClip.get());
    Step(2);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->IsHeard());
    EXPECT_EQ(audio.AudibleVoiceCount(), 4);
    EXPECT_EQ(audio.PlayingVoiceCount(), Audio::MAX_VOICES);
}

TEST_F(AudioSourceTest, AudioSource_PauseHoldsItsPlaceAndTimeMovesIt) {
    auto ramp = Ramp(1.0f);
    AudioSource* s = MakeSource(ramp.get());
    s->Play();
    Step(11); // 10 frames heard: at 1/6 s
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    Step(20);
    EXPECT_NEAR(s->Time(), 10.0f / 60.0f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Audio::Instance().ClearRendered();
    Step(3);
    std::vector<float> left = Channel(0);
    // The frame of UnPause is silent; then the clip goes on from where it was held. Sound that starts midway
    // fades in over its first frame, so the place is read from the frame after.
    EXPECT_NEAR(double(Onset(left)), double(FRAME), 1.0);
    EXPECT_NEAR(RampFrame(left[2 * FRAME + 10], *ramp), 11.0 * FRAME + 10, 3.0);
    EXPECT_NEAR(s->Time(), 12.0f / 60.0f, 1e-4f);

    s->SetTime(0.75f);
    EXPECT_NEAR(s->Time(), 0.75f, 1e-4f);
    Audio::Instance().ClearRendered();
    Step(3);
    left = Channel(0);
    EXPECT_NEAR(RampFrame(left[10], *ramp), 12.0 * FRAME + 10, 3.0) << "the frame of the move is still the old place";
    EXPECT_NEAR(RampFrame(left[2 * FRAME + 10], *ramp), 0.75 * RATE + FRAME + 10, 3.0);

    // Set while stopped, the time is where the next Play starts.
    s->Stop();
    s->SetTime(0.5f);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f);
    s->Play();
    Audio::Instance().ClearRendered();
    Step(3);
    left = Channel(0);
    EXPECT_NEAR(RampFrame(left[2 * FRAME + 10], *ramp), 0.5 * RATE + FRAME + 10, 3.0);
}

TEST_F(AudioSourceTest, AudioSource_LosingFocusHoldsEverythingUntilItComesBack) {
    auto ramp = Ramp(1.0f);
    AudioSource* s = MakeSource(ramp.get());
    s->Play();
    Step(7);
    Screen::SetFocused(false);
    EXPECT_TRUE(Audio::Instance().IsPaused());
    Audio::Instance().ClearRendered();
    Step(30);
    EXPECT_TRUE(Audio::Instance().Rendered().empty());
    EXPECT_NEAR(s->Time(), 6.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(s->IsPlaying());
    Screen::SetFocused(true);
    Step(2);
    std::vector<float> left = Channel(0);
    EXPECT_NEAR(RampFrame(left[0], *ramp), 6.0 * FRAME, 3.0);
    EXPECT_NEAR(s->Time(), 8.0f / 60.0f, 1e-4f);
}

// Without a device the same voices run silently on the frame's time.
class AudioVoicesTest : public AudioWorld {};

struct TimingCase {
    float timeScale;
    float pitch;
    bool loop;
    int frames;
    bool playing; // after the frames
    float time;   // s
};

TEST_F(AudioVoicesTest, AudioSource_WithoutADeviceVoicesRunOnUnscaledFrameTime) {
    ASSERT_EQ(Audio::Instance().Device(), EAudioDevice::None);
    // A clip of 0.5 s; the frame of Play does not count.
    const TimingCase cases[] = {
        {1.0f, 1.0f, false, 16, true, 0.25f}, {0.0f, 1.0f, false, 16, true, 0.25f}, // a paused game hears on
        {1.0f, 1.0f, false, 31, false, 0.0f}, {1.0f, 2.0f, false, 16, false, 0.0f},
        {1.0f, 0.5f, false, 31, true, 0.25f}, {1.0f, 1.0f, true, 46, true, 0.25f},
    };
    auto clip = Steady(0.5f, 0.5f);
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " pitch " << c.pitch << " loop " << c.loop
                                        << " frames " << c.frames);
        AudioSource* s = MakeSource(clip.get());
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        engine::Time::SetTimeScale(c.timeScale);
        s->Play();
        Step(c.frames);
        EXPECT_EQ(s->IsPlaying(), c.playing);
        EXPECT_NEAR(s->Time(), c.time, 1e-4f);
        EXPECT_EQ(s->IsHeard(), c.playing);
        engine::Time::SetTimeScale(1.0f);
        s->GetObject()->Destroy();
        Step();
    }
}

TEST_F(AudioVoicesTest, AudioSource_AnObjectSwitchedOffAndOnResumesWhereItWasPut) {
    auto clip = Steady(0.5f, 20.0f);
    AudioSource* s = MakeSource(clip.get());
    s->SetLoop(true);
    s->SetPlayOnAwake(true);
    s->GetObject()->SetActive(false);
    s->GetObject()->SetActive(true);
    EXPECT_TRUE(s->IsPlaying()) << "plays on being enabled";
    s->SetTime(12.5f);
    Step(2);
    float last = s->Time();
    EXPECT_NEAR(last, 12.5f + 1.0f / 60.0f, 1e-4f);
    // Switched off it stops; switched on it starts again from the beginning, unless told where to go on.
    s->GetObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    Step(10);
    s->GetObject()->SetActive(true);
    EXPECT_NEAR(s->Time(), 0.0f, 1e-4f);
    s->SetTime(last);
    Step();
    EXPECT_NEAR(s->Time(), last, 1e-4f);
    Step();
    EXPECT_NEAR(s->Time(), last + 1.0f / 60.0f, 1e-4f);

    // An inactive source plays nothing.
    s->GetObject()->SetActive(false);
    s->Play();
    s->PlayOneShot(clip.get());
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioVoicesTest, AudioSource_SceneDataSetsEveryFieldAndABrokenClipStaysSilent) {
    SceneObject* radio = Assets::Load<Template>("audio/Radio.json")->Instantiate(nullptr, m_Scene);
    ASSERT_NE(radio, nullptr);
    AudioSource* s = radio->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Clip(), Assets::Load<AudioClip>("audio/tone.ogg"));
    EXPECT_TRUE(s->Loop());
    EXPECT_FLOAT_EQ(s->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(s->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(s->SpatialBlend(), 1.0f);
    EXPECT_EQ(s->Rolloff(), EAudioRolloff::Linear);
    EXPECT_FLOAT_EQ(s->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(s->MaxDistance(), 15.0f);
    EXPECT_TRUE(s->Mute());
    EXPECT_TRUE(s->PlayOnAwake());
    EXPECT_EQ(s->Priority(), 0);
    EXPECT_EQ(s->Group(), EAudioGroup::Music);
    EXPECT_TRUE(s->IsPlaying()) << "plays on awake";
    EXPECT_NE(radio->GetComponentInChildren<AudioListener>(), nullptr);

    LogCapture log;
    SceneObject* broken = Assets::Load<Template>("audio/BrokenRadio.json")->Instantiate(nullptr, m_Scene);
    ASSERT_NE(broken, nullptr);
    AudioSource* b = broken->GetComponent<AudioSource>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Clip(), nullptr);
    // Out-of-range values are brought within their limits.
    EXPECT_FLOAT_EQ(b->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(b->Pitch(), AudioSource::MAX_PITCH);
    EXPECT_EQ(b->Priority(), AudioSource::LOWEST_PRIORITY);
    b->Play();
    b->PlayOneShot(b->Clip());
    Step(5);
    EXPECT_FALSE(b->IsPlaying());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("audio/cut_off.ogg"), std::string::npos) << log.Lines()[0];
}

} // namespace
