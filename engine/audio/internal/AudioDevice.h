#pragma once
// The sound device behind the audio service: an OpenAL context with a fixed set of channels (OpenAL sources) for
// the voices that are heard, and one OpenAL buffer per clip. Distances, volumes and panning are worked out by the
// service; a channel only plays what it is told.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

// What a channel plays with this frame.
struct AudioChannelSettings {
    float Gain = 0.0f;     // 0..1
    float Pitch = 1.0f;    // also the speed
    Vector3 HeardAt{0.0f}; // listener space, x right, y up, z forward; zero: centred
    bool Loop = false;

    bool operator==(const AudioChannelSettings&) const = default;
};

class AudioDevice {
public:
    // None when the system has no output (its backends' complaints are kept off the console).
    static std::unique_ptr<AudioDevice> OpenSystem(int channels);
    // Renders only when asked, so tests hear exactly the frames they stepped. None when OpenAL cannot do it.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, int channels);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const { return m_Loopback; }
    int SampleRate() const { return m_SampleRate; }
    void SetPaused(bool paused);
    // Loopback only: the next `frames` stereo frames, interleaved left and right.
    void Render(float* stereo, int frames);

    // Plays `clip` on a channel from clip frame `frame`.
    void Start(int channel, const AudioClip& clip, double frame, const AudioChannelSettings& settings);
    void Update(int channel, const AudioChannelSettings& settings);
    void Stop(int channel);
    // Drops the clip's buffer, silencing any channel that still plays it.
    void ForgetClip(const AudioClip& clip);

private:
    struct Channel {
        unsigned Source = 0;
        const AudioClip* Clip = nullptr;
        AudioChannelSettings Sent;
    };

    AudioDevice() = default;
    bool Init(void* device, const int* attributes, int channels);
    unsigned Buffer(const AudioClip& clip);
    void Send(Channel& channel, const AudioChannelSettings& settings, bool all);

    void* m_Device = nullptr;  // ALCdevice
    void* m_Context = nullptr; // ALCcontext
    bool m_Loopback = false;
    int m_SampleRate = 0;
    std::vector<Channel> m_Channels;
    std::unordered_map<const AudioClip*, unsigned> m_Buffers;
};

} // namespace engine
