/*
 * Decodes WAV and Ogg Vorbis files held in memory into clips of interleaved 16-bit samples.
 * LoadAsset reads the bytes through the asset store, and Decode picks the decoder by the first
 * four bytes, not by the file name. Both decoders accept only mono or stereo at a playable rate
 * and return either a clip with at least one frame or none with the error set. Vorbis data is
 * pulled through small callbacks that treat the string as a file, while WAV chunks are walked
 * directly.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Rates a sound card plays; anything else is a damaged header.
constexpr int MIN_SAMPLE_RATE = 8000;   // Hz
constexpr int MAX_SAMPLE_RATE = 192000; // Hz

bool IsPlayableRate(long rate) {
    return rate >= MIN_SAMPLE_RATE && rate <= MAX_SAMPLE_RATE;
}
const char* const RATE_ERROR = "the sample rate is outside 8000..192000 Hz";
const char* const EMPTY_ERROR = "the sound holds no samples";

// Puts the bytes together lowest first, whatever the host's byte order: 44 AC 00 00 in hex gives
// 44100. The casts to uint8_t keep bytes above 127 from turning negative. The caller makes sure
// that four bytes are there.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// The Vorbis decoder reads the file's bytes from memory.
struct MemoryFile {
    // Borrowed, so the string must outlive the decoder. At never passes its end, which the
    // subtraction in ReadMemory relies on.
    const std::string* Bytes;
    size_t At;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    MemoryFile& f = *static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    // Only whole items are handed out, as fread does: 10 bytes left with items of 4 gives 2.
    // Dividing also avoids an overflow of size times count.
    size_t n = std::min(count, (f.Bytes->size() - f.At) / size);
    std::memcpy(out, f.Bytes->data() + f.At, n * size);
    f.At += n * size;
    return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    MemoryFile& f = *static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f.At) : ogg_int64_t(f.Bytes->size());
    ogg_int64_t to = base + offset;
    // The end itself is a valid place, since the decoder seeks there to learn the length. A
    // refused seek leaves the position unchanged.
    if (to < 0 || to > ogg_int64_t(f.Bytes->size())) return -1;
    f.At = size_t(to);
    return 0;
}

long TellMemory(void* source) {
    return long(static_cast<MemoryFile*>(source)->At);
}
} // namespace

AudioClip::~AudioClip() {
    // Runs before the members are destroyed, so the voices end while the samples still exist.
    Audio::ForgetClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string& error) {
    if (bytes.compare(0, 4, "RIFF") == 0) return DecodeWav(bytes, error);
    if (bytes.compare(0, 4, "OggS") == 0) return DecodeVorbis(bytes, error);
    error = "neither a WAV nor an Ogg Vorbis file";
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::DecodeVorbis(const std::string& bytes, std::string& error) {
    MemoryFile file{&bytes, 0};
    // There is no close callback because the bytes belong to the caller.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    // The stream is open from here on, so each way out has to call ov_clear.
    auto clip = std::make_unique<AudioClip>();
    const vorbis_info* info = ov_info(&vorbis, -1);
    clip->Channels = info ? info->channels : 0;
    long rate = info ? info->rate : 0;
    if (clip->Channels < 1 || clip->Channels > 2) {
        ov_clear(&vorbis);
        error = "only mono or stereo Vorbis is supported";
        return nullptr;
    }
    if (!IsPlayableRate(rate)) {
        ov_clear(&vorbis);
        error = RATE_ERROR;
        return nullptr;
    }
    clip->SampleRate = int(rate);
    // The length in the headers is only a hint: a damaged file may claim anything.
    ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    // Reserves at most 2,880,000 frames, one minute at 48000 Hz. A longer clip still loads; its
    // buffer just grows as it is read.
    if (frames > 0) clip->Samples.reserve(size_t(std::min<ogg_int64_t>(frames, 60ll * 48000)) * clip->Channels);
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the host's byte order, so they can be copied as they
        // are. The result counts bytes, not samples.
        long n = ov_read(&vorbis, buffer, sizeof buffer, std::endian::native == std::endian::big, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue; // a gap in the pages: the decoder carries on after it
        if (n < 0) {
            ov_clear(&vorbis);
            error = "damaged Vorbis data";
            return nullptr;
        }
        const vorbis_info* now = ov_info(&vorbis, section);
        // An Ogg file may chain streams of different formats, but a clip has one rate and one
        // channel count for all its samples.
        if (!now || now->channels != clip->Channels || int(now->rate) != clip->SampleRate) {
            ov_clear(&vorbis);
            error = "the stream changes its channels or rate midway";
            return nullptr;
        }
        size_t at = clip->Samples.size();
        // 4096 bytes add 2048 samples, which is 1024 frames in stereo.
        clip->Samples.resize(at + size_t(n) / 2);
        std::memcpy(clip->Samples.data() + at, buffer, size_t(n) / 2 * 2);
    }
    ov_clear(&vorbis);
    if (clip->Frames() == 0) {
        error = EMPTY_ERROR;
        return nullptr;
    }
    return clip;
}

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
        // Compared by subtraction, as adding a huge size could overflow where size_t has 32 bits.
        // The loop condition keeps body within the file, and later reads in the chunk rely on this
        // check.
        if (size > b.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        // The fields read below reach up to byte 15. A shorter format chunk is skipped like an
        // unknown one.
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
            uint16_t format = U16(b, body);
            clip->Channels = U16(b, body + 2);
            uint32_t rate = U32(b, body + 4);
            bits = U16(b, body + 14);
            if (format != 1 || (bits != 8 && bits != 16) || clip->Channels < 1 || clip->Channels > 2) {
                error = "only 8 or 16 bit PCM, mono or stereo, is supported";
                return nullptr;
            }
            // Where long has 32 bits a huge rate turns negative, which is refused as well.
            if (!IsPlayableRate(long(rate))) {
                error = RATE_ERROR;
                return nullptr;
            }
            clip->SampleRate = int(rate);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            // The sample layout must be known first; it also keeps the frame size below from being
            // zero.
            if (!haveFormat) {
                error = "the data comes before the format";
                return nullptr;
            }
            // A frame holds one sample per channel; a part frame at the end is dropped.
            size_t bytesPerFrame = size_t(bits / 8) * size_t(clip->Channels);
            // In 16-bit stereo a frame takes 4 bytes, so 1003 bytes give 250 frames and the last 3
            // bytes are dropped.
            size_t frames = size / bytesPerFrame;
            if (frames == 0) {
                error = EMPTY_ERROR;
                return nullptr;
            }
            size = uint32_t(frames * bytesPerFrame);
            if (bits == 16) {
                clip->Samples.resize(size / 2);
                std::memcpy(clip->Samples.data(), b.data() + body, clip->Samples.size() * 2);
            } else {
                clip->Samples.resize(size);
                // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 0 becomes
                // -32768 and 255 becomes 32512.
                for (size_t i = 0; i < size; ++i)
                    clip->Samples[i] = int16_t((int(uint8_t(b[body + i])) - 128) << 8);
            }
            return clip;
        }
        // Chunks start at even offsets, so one of 5 bytes is followed by a padding byte that its
        // size does not count.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no sound data" : "no format";
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    std::string bytes, error;
    // ReadFile logs its own failures, so only decoding errors are logged here.
    if (!Assets::ReadFile(path, bytes)) return nullptr;
    std::unique_ptr<AudioClip> clip = Decode(bytes, error);
    if (!clip) Log::Error("Damaged sound \"" + path + "\": " + error);
    return clip;
}

} // namespace engine
