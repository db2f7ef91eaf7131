/*
 * Plays decoded clips on a fixed set of OpenAL sources, either to the system's output or, in
 * loopback, into memory when Render asks. Both ways of opening end in Init, which makes the
 * context current; the calls that follow act on that context. Start uploads a clip on its first
 * use and finds the buffer again by the clip's address, so ForgetClip has to run before a clip's
 * memory is reused. Each channel remembers what it last sent, and Update passes on only the
 * differences.
 */
#include "engine/audio/internal/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}

// Opening the default output probes every sound backend of the system; on a machine without a sound card each of
// them prints its own complaint. The game says it once, in its own words.
ALCdevice* OpenQuietly() {
    // Text still buffered has to leave before the descriptor is redirected, or it would end in
    // /dev/null.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved too, as the console could not be restored
    // without it.
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && quiet >= 0) dup2(saved, STDERR_FILENO);
    if (quiet >= 0) close(quiet);
    if (saved >= 0) close(saved);
    return device;
}
} // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSystem(int channels) {
    ALCdevice* device = OpenQuietly();
    if (!device) return nullptr;
    // Key and value pairs closed by a 0. Mono and stereo sources are requested in equal number
    // because a channel may be given either kind of clip.
    const ALCint attributes[] = {ALC_MONO_SOURCES, channels, ALC_STEREO_SOURCES, channels, 0};
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    if (!d->Init(device, attributes, channels)) return nullptr;
    ALCint rate = 0;
    // The system picks the mixing rate, so it is read back once the context exists.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    d->m_SampleRate = rate;
    return d;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, int channels) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return nullptr;
    if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // No AudioDevice owns the handle yet, so it is closed by hand.
        alcCloseDevice(device);
        return nullptr;
    }
    // A plain linear mix: no head-related filtering and no limiter, so levels can be measured.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_MONO_SOURCES,
                                 channels,
                                 ALC_STEREO_SOURCES,
                                 channels,
                                 0};
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->m_Loopback = true;
    d->m_SampleRate = sampleRate;
    if (!d->Init(device, attributes, channels)) return nullptr;
    return d;
}

bool AudioDevice::Init(void* device, const int* attributes, int channels) {
    // Stored before anything can fail: when Init returns false, the caller drops the object and
    // its destructor closes the device.
    m_Device = device;
    ALCcontext* context = alcCreateContext(AsDevice(device), attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        return false;
    }
    m_Context = context;
    // The service attenuates by distance itself; OpenAL only pans.
    alDistanceModel(AL_NONE);
    // Clears any older error, so that the check in the loop speaks for alGenSources alone.
    alGetError();
    m_Channels.resize(size_t(channels));
    for (Channel& c : m_Channels) {
        alGenSources(1, &c.Source);
        if (alGetError() != AL_NO_ERROR) {
            // Zero marks a channel without a source; the destructor skips it and those after it,
            // which were never reached.
            c.Source = 0;
            return false;
        }
        alSourcei(c.Source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Pushes the default settings to the source so that it and Sent agree from the start.
        // Later sends compare against Sent and would otherwise leave out values the source does
        // not have.
        Send(c, c.Sent, true);
    }
    return true;
}

AudioDevice::~AudioDevice() {
    if (m_Context) {
        alcMakeContextCurrent(static_cast<ALCcontext*>(m_Context));
        // Sources go before buffers, since OpenAL will not delete a buffer that is still attached
        // to a source. The context follows, and the device closes last.
        for (Channel& c : m_Channels) {
            if (!c.Source) continue;
            alSourceStop(c.Source);
            alDeleteSources(1, &c.Source);
        }
        for (auto& [clip, buffer] : m_Buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    }
    if (m_Device) alcCloseDevice(AsDevice(m_Device));
}

void AudioDevice::SetPaused(bool paused) {
    // A loopback device has no running output to halt; it advances only through Render.
    if (m_Loopback || !alcIsExtensionPresent(AsDevice(m_Device), "ALC_SOFT_pause_device")) return;
    if (paused) {
        alcDevicePauseSOFT(AsDevice(m_Device));
    } else {
        alcDeviceResumeSOFT(AsDevice(m_Device));
    }
}

void AudioDevice::Render(float* stereo, int frames) {
    // On a system device the caller's array is left unwritten.
    if (m_Loopback && frames > 0) alcRenderSamplesSOFT(AsDevice(m_Device), stereo, frames);
}

unsigned AudioDevice::Buffer(const AudioClip& clip) {
    auto found = m_Buffers.find(&clip);
    if (found != m_Buffers.end()) return found->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes and counts whole frames: 5 stereo samples make 2 frames, so 8 bytes go
    // up and the odd sample is left out.
    alBufferData(buffer, format, clip.Samples.data(), ALsizei(clip.Frames() * size_t(clip.Channels) * 2),
                 clip.SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("Cannot hand the sound \"" + clip.Path() + "\" to the sound device");
        buffer = 0;
    }
    // A clip that the device refused stays refused (and silent) rather than being retried every time it plays.
    m_Buffers.emplace(&clip, buffer);
    return buffer;
}

void AudioDevice::Start(int channel, const AudioClip& clip, double frame, const AudioChannelSettings& settings) {
    Channel& c = m_Channels[size_t(channel)];
    // OpenAL does not let the buffer of a playing source be changed.
    alSourceStop(c.Source);
    ALuint buffer = Buffer(clip);
    alSourcei(c.Source, AL_BUFFER, ALint(buffer));
    c.Clip = buffer ? &clip : nullptr;
    // With Clip empty, Update passes this channel over until another Start succeeds.
    if (!buffer) return;
    Send(c, settings, true);
    double last = double(clip.Frames()) - 1.0;
    // Set after the buffer it refers to, and kept on an existing frame: in a clip of 100 frames, a
    // request for 200 starts at 99.
    alSourcei(c.Source, AL_SAMPLE_OFFSET, ALint(std::clamp(frame, 0.0, last)));
    alSourcePlay(c.Source);
}

void AudioDevice::Update(int channel, const AudioChannelSettings& settings) {
    Channel& c = m_Channels[size_t(channel)];
    if (c.Clip) Send(c, settings, false);
}

void AudioDevice::Stop(int channel) {
    Channel& c = m_Channels[size_t(channel)];
    alSourceStop(c.Source);
    // Detaching matters as well as stopping: ForgetClip can delete the buffer only once no channel
    // holds it.
    alSourcei(c.Source, AL_BUFFER, 0);
    c.Clip = nullptr;
}

void AudioDevice::Send(Channel& c, const AudioChannelSettings& s, bool all) {
    if (all || s.Gain != c.Sent.Gain) alSourcef(c.Source, AL_GAIN, s.Gain);
    if (all || s.Pitch != c.Sent.Pitch) alSourcef(c.Source, AL_PITCH, s.Pitch);
    // OpenAL looks down -Z; the game looks down +Z.
    if (all || s.HeardAt != c.Sent.HeardAt) alSource3f(c.Source, AL_POSITION, s.HeardAt.x, s.HeardAt.y, -s.HeardAt.z);
    if (all || s.Loop != c.Sent.Loop) alSourcei(c.Source, AL_LOOPING, s.Loop ? AL_TRUE : AL_FALSE);
    c.Sent = s;
}

void AudioDevice::ForgetClip(const AudioClip& clip) {
    auto found = m_Buffers.find(&clip);
    if (found == m_Buffers.end()) return;
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        if (m_Channels[i].Clip == &clip) Stop(int(i));
    }
    // A clip the device refused has an entry with buffer 0, and so nothing to delete.
    if (found->second) alDeleteBuffers(1, &found->second);
    // Without this, a new clip at the same address would be given the deleted buffer.
    m_Buffers.erase(found);
}

} // namespace engine
