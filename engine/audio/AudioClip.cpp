#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

namespace {
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
} // namespace

std::unique_ptr<AudioClip> AudioClip::DecodeWav(const std::string& b, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    int bits = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (size > b.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
            uint16_t format = U16(b, body);
            clip->channels = U16(b, body + 2);
            clip->sampleRate = int(U32(b, body + 4));
            bits = U16(b, body + 14);
            if (format != 1 || (bits != 8 && bits != 16) || clip->channels < 1 || clip->channels > 2 ||
                clip->sampleRate <= 0) {
                error = "only 8 or 16 bit PCM, mono or stereo, is supported";
                return nullptr;
            }
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!haveFormat) {
                error = "the data comes before the format";
                return nullptr;
            }
            if (bits == 16) {
                clip->samples.resize(size / 2);
                std::memcpy(clip->samples.data(), b.data() + body, clip->samples.size() * 2);
            } else {
                clip->samples.resize(size);
                for (size_t i = 0; i < size; ++i) clip->samples[i] = int16_t((int(uint8_t(b[body + i])) - 128) << 8);
            }
            return clip;
        }
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no sound data" : "no format";
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    std::string bytes, error;
    if (!Assets::ReadFile(path, bytes)) return nullptr;
    std::unique_ptr<AudioClip> clip = DecodeWav(bytes, error);
    if (!clip) Log::Error("Damaged sound \"" + path + "\": " + error);
    return clip;
}

} // namespace engine
