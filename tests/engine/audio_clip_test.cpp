// Sound files: WAV and Ogg Vorbis decode to the samples and length they hold; damaged ones give one clear line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Roots = Assets::Roots();
        Assets::Clear();
        Assets::SetRoots({MERROWBY_FIXTURES_DIR});
    }
    void TearDown() override {
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }

private:
    std::vector<std::string> m_Roots;
};

// Amplitude (0..1 of full scale) of one frequency in one channel of a clip.
double ToneLevel(const AudioClip& clip, int channel, double hz) {
    const size_t frames = clip.Frames();
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2.0 * std::numbers::pi * hz * double(i) / clip.SampleRate;
        double x = clip.Samples[i * size_t(clip.Channels) + size_t(channel)] / 32768.0;
        re += x * std::cos(phase);
        im += x * std::sin(phase);
    }
    return 2.0 * std::hypot(re, im) / double(frames);
}

struct ToneCase {
    const char* path;
    int sampleRate;
    int channels;
    float length;           // s
    std::vector<double> hz; // the tone of each channel
};

TEST_F(AudioClipTest, AudioClip_WavAndVorbisDecodeToTheirTonesAndLength) {
    const ToneCase cases[] = {
        {"audio/tone.ogg", 22050, 1, 0.5f, {440.0}},
        {"audio/tone_stereo.ogg", 44100, 2, 0.25f, {440.0, 660.0}},
        {"audio/beep.wav", 22050, 1, 0.25f, {880.0}},
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        const AudioClip* clip = Assets::Load<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(clip->SampleRate, c.sampleRate);
        EXPECT_EQ(clip->Channels, c.channels);
        EXPECT_NEAR(clip->Length(), c.length, 1.0f / c.sampleRate);
        for (int ch = 0; ch < c.channels; ++ch) {
            // Each channel holds its own tone at half of full scale, and not the other channel's.
            EXPECT_NEAR(ToneLevel(*clip, ch, c.hz[size_t(ch)]), 0.5, 0.03) << "channel " << ch;
            if (c.channels == 2) {
                EXPECT_LT(ToneLevel(*clip, ch, c.hz[size_t(1 - ch)]), 0.01) << "channel " << ch;
            }
        }
    }
}

struct DamagedCase {
    const char* path;
    const char* reason;
};

TEST_F(AudioClipTest, AudioClip_AMissingOrDamagedFileGivesNoClipAndOneLineNamingIt) {
    const DamagedCase cases[] = {
        {"audio/cut_off.ogg", "not an Ogg Vorbis stream"},
        {"audio/short_data.wav", "a chunk runs past the end of the file"},
        {"audio/not_a_sound.ogg", "neither a WAV nor an Ogg Vorbis file"},
        {"audio/empty_data.wav", "the sound holds no samples"},
        {"audio/rate_too_low.wav", "the sample rate is outside 8000..192000 Hz"},
        {"audio/rate_too_high.wav", "the sample rate is outside 8000..192000 Hz"},
        {"audio/no_such_sound.ogg", ""},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Assets::Load<AudioClip>(c.path), nullptr);
        // Asked for again, it is not reported again.
        EXPECT_EQ(Assets::Load<AudioClip>(c.path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.path), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(AudioClipTest, AudioClip_ACutOffFileIsRefusedOrGivesOnlyWhatItHolds) {
    // Every cut of a valid file is either refused or decodes to no more than the whole file holds.
    std::string bytes;
    for (const char* path : {"audio/tone.ogg", "audio/beep.wav"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Assets::ReadFile(path, bytes));
        std::string error;
        std::unique_ptr<AudioClip> whole = AudioClip::Decode(bytes, error);
        ASSERT_NE(whole, nullptr) << error;
        for (size_t cut = 0; cut < bytes.size(); cut += 97) {
            std::unique_ptr<AudioClip> part = AudioClip::Decode(bytes.substr(0, cut), error);
            if (part) {
                EXPECT_LE(part->Frames(), whole->Frames()) << "cut at " << cut;
            }
        }
    }
}

} // namespace
