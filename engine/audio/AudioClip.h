#pragma once
// A sound or piece of music loaded from a WAV or Ogg Vorbis asset, decoded once into 16-bit samples interleaved
// by channel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    // Voices still playing the clip end with it.
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    int SampleRate = 0;           // Hz
    int Channels = 0;             // 1 or 2
    std::vector<int16_t> Samples; // frames * channels

    size_t Frames() const { return Channels > 0 ? Samples.size() / size_t(Channels) : 0; }
    float Length() const { return SampleRate > 0 ? float(Frames()) / float(SampleRate) : 0.0f; } // s

    // None (and one log line naming the file) when the file is missing or cannot be decoded.
    static std::unique_ptr<AudioClip> LoadAsset(const std::string& path);
    // Decodes a WAV or an Ogg Vorbis file, told apart by their first bytes; none with `error` set otherwise.
    static std::unique_ptr<AudioClip> Decode(const std::string& bytes, std::string& error);
    // Decodes WAV bytes (PCM 8 or 16 bit, mono or stereo); none with `error` set when they cannot be read.
    static std::unique_ptr<AudioClip> DecodeWav(const std::string& bytes, std::string& error);
    // Decodes Ogg Vorbis bytes (mono or stereo); none with `error` set when they cannot be read.
    static std::unique_ptr<AudioClip> DecodeVorbis(const std::string& bytes, std::string& error);
};

} // namespace engine
