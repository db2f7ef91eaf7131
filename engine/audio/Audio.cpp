/*
 * Keeps a fixed pool of voices and decides each frame which of them get one of the few channels
 * the device sounds. Sources start, pause, seek and end voices during the frame, which changes
 * only the bookkeeping here. UpdateAudio then renders the past frame on a loopback device, moves
 * the voices on, mixes and ranks them, and commits the outcome to the device. The channel tables
 * link the last two steps: Mix fills them and Commit turns them into stop, start and update calls.
 * Without a device the same steps run, so voices progress and end alike.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr double DELAY_EPSILON = 1e-5; // s; frame times do not add up to a delay exactly

// Gives the level at a distance, 1 up to the nearest distance. Linear falls to 0: with 1 and 5, a
// distance of 3 gives 0.5. The other curve gives 0.25 at 4 with nearest 1, and beyond the farthest
// distance it holds its level instead of going silent.
float Attenuation(const AudioSource& s, float distance) {
    float nearest = s.MinDistance();
    float farthest = s.MaxDistance();
    if (s.Rolloff() == EAudioRolloff::Linear) {
        if (distance <= nearest) return 1.0f;
        if (distance >= farthest) return 0.0f;
        return 1.0f - (distance - nearest) / (farthest - nearest);
    }
    return nearest / std::clamp(distance, nearest, farthest);
}

// Where a voice starts or moves to: a looping clip wraps, any other holds at its end (and ends on the next frame).
double PlaceInClip(double frame, const AudioClip& clip, bool loop) {
    double frames = double(clip.Frames());
    // For a clip of 1000 frames, a start at 2500 becomes 500 when looping and 1000 otherwise; a
    // negative start becomes 0.
    if (frame < frames) return std::max(0.0, frame);
    return loop ? std::fmod(frame, frames) : frames;
}
} // namespace

Audio* Audio::s_Alive = nullptr;

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() {
    m_Active.reserve(MAX_VOICES);
    m_Free.reserve(MAX_VOICES);
    m_Ranked.reserve(MAX_VOICES);
    // Filled downwards because slots are taken from the back, so slot 0 is used first.
    for (int i = MAX_VOICES - 1; i >= 0; --i)
        m_Free.push_back(i);
    m_ChannelVoice.fill(-1);
    m_ChannelStop.fill(false);
    m_Listeners.reserve(4);
    s_Alive = this;
    Service::Add(this);
}

Audio::~Audio() {
    Service::Remove(this);
    s_Alive = nullptr;
}

bool Audio::OpenDevice() {
    // Voices outlive the old device: they only lose their channels, and the next Mix and Commit
    // start the heard ones on the new device at their current positions.
    CloseDevice();
    m_Device = AudioDevice::OpenSystem(MAX_AUDIBLE_VOICES);
    if (!m_Device) {
        Log::Info("No sound device: the game goes on without sound");
        return false;
    }
    m_Device->SetPaused(m_Paused);
    return true;
}

bool Audio::OpenLoopback(int sampleRate) {
    CloseDevice();
    m_Device = AudioDevice::OpenLoopback(std::clamp(sampleRate, 8000, 192000), MAX_AUDIBLE_VOICES);
    if (!m_Device) {
        Log::Error("Cannot open the offline sound device");
        return false;
    }
    m_Rendered.reserve(size_t(m_Device->SampleRate()) * 2 * 4);
    return true;
}

void Audio::CloseDevice() {
    // This also drops pending stops, which would otherwise reach channels of the next device.
    ForgetAllChannels();
    m_Device.reset();
    m_Rendered.clear();
    m_RenderDebt = 0.0;
}

EAudioDevice Audio::Device() const {
    if (!m_Device) return EAudioDevice::None;
    return m_Device->IsLoopback() ? EAudioDevice::Loopback : EAudioDevice::System;
}

int Audio::SampleRate() const {
    return m_Device ? m_Device->SampleRate() : 0;
}

void Audio::SetVolume(EAudioGroup group, float volume) {
    m_GroupVolume[size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetMaxAudibleVoices(int count) {
    m_MaxAudible = std::clamp(count, 1, MAX_AUDIBLE_VOICES);
}

int Audio::AudibleVoiceCount() const {
    return int(std::count_if(m_ChannelVoice.begin(), m_ChannelVoice.end(), [](int v) { return v >= 0; }));
}

void Audio::OnFocusChanged(bool focused) {
    m_Paused = !focused;
    if (m_Device) m_Device->SetPaused(m_Paused);
}

void Audio::ForgetClip(const AudioClip& clip) {
    // Instance() would create the service just to forget a clip, or touch it after its destruction
    // at exit; the plain pointer is null in both cases.
    Audio* audio = s_Alive;
    if (!audio) return;
    // Walking backwards is needed because EndVoice moves the last entry into the gap: the entry
    // that moves has already been looked at.
    for (size_t i = audio->m_Active.size(); i-- > 0;) {
        if (audio->m_Voices[size_t(audio->m_Active[i])].Clip == &clip) audio->EndVoice(audio->m_Active[i]);
    }
    if (audio->m_Device) audio->m_Device->ForgetClip(clip);
}

int Audio::StartVoice(AudioSource& source, const AudioClip* clip, bool oneShot, double delay, float volumeScale,
                      double startFrame) {
    if (!clip || clip->Frames() == 0 || clip->SampleRate <= 0) return -1;
    // Stealing finds no victim when every playing voice is more important than the new one, hence
    // the second check.
    if (m_Free.empty()) StealVoice(source.Priority());
    if (m_Free.empty()) return -1;
    int index = m_Free.back();
    m_Free.pop_back();
    Voice& v = m_Voices[size_t(index)];
    // Clears what the slot's last voice left, such as its gain and channel. The source's m_Voice
    // and m_OneShots are not set here, although EndVoice updates them.
    v = Voice{};
    v.Source = &source;
    v.Clip = clip;
    v.OneShot = oneShot;
    v.Paused = source.IsPaused();
    v.Fresh = true;
    v.Delay = delay;
    v.Position = PlaceInClip(startFrame, *clip, !oneShot && source.Loop());
    v.VolumeScale = volumeScale;
    v.Serial = ++m_Serial;
    v.Slot = int(m_Active.size());
    m_Active.push_back(index);
    return index;
}

void Audio::StealVoice(int priority) {
    // The least important voice gives way: lowest priority, then the quietest, then the oldest.
    int victim = -1;
    for (int index : m_Active) {
        const Voice& v = m_Voices[size_t(index)];
        // A larger number means less important. For a newcomer of 128 among voices of 10, 128 and
        // 200, the one of 200 goes; if all were below 128, none would.
        if (v.Source->Priority() < priority) continue;
        if (victim < 0) {
            victim = index;
            continue;
        }
        const Voice& w = m_Voices[size_t(victim)];
        // Gain is that of the last Mix, so a voice not mixed yet counts as silent and goes first
        // among equals.
        if (v.Source->Priority() != w.Source->Priority() ? v.Source->Priority() > w.Source->Priority()
            : v.Gain != w.Gain                           ? v.Gain < w.Gain
                                                         : v.Serial < w.Serial) {
            victim = index;
        }
    }
    if (victim >= 0) EndVoice(victim);
}

void Audio::EndVoice(int index) {
    Voice& v = m_Voices[size_t(index)];
    // A free slot has no source, so ending a voice twice does nothing.
    if (!v.Source) return;
    if (v.Channel >= 0) {
        // The device keeps sounding it until this frame's sound is out.
        m_ChannelStop[size_t(v.Channel)] = true;
        m_ChannelVoice[size_t(v.Channel)] = -1;
    }
    if (v.OneShot) {
        --v.Source->m_OneShots;
    } else {
        v.Source->m_Voice = -1;
    }
    // The last entry fills the gap, so removal needs no search: ending voice 4 in {4, 7, 9} leaves
    // {9, 7}. The moved voice must learn its new slot, and the reset must wait until v.Slot has
    // been used.
    int last = m_Active.back();
    m_Active[size_t(v.Slot)] = last;
    m_Voices[size_t(last)].Slot = v.Slot;
    m_Active.pop_back();
    v = Voice{};
    m_Free.push_back(index);
}

void Audio::EndVoicesOf(const AudioSource& source) {
    for (size_t i = m_Active.size(); i-- > 0;) {
        if (m_Voices[size_t(m_Active[i])].Source == &source) EndVoice(m_Active[i]);
    }
}

void Audio::PauseVoicesOf(const AudioSource& source, bool paused) {
    for (int index : m_Active) {
        Voice& v = m_Voices[size_t(index)];
        if (v.Source != &source) continue;
        // While paused it gets no gain in Mix and loses its channel. Its position is kept, and it
        // is started from there when it is heard again.
        v.Paused = paused;
        // Resumed during the frame, it goes on from where it stood.
        if (!paused) v.Fresh = true;
    }
}

void Audio::SeekVoice(int index, double frame) {
    // The index must belong to a playing voice, since a free slot has no clip or source to read.
    Voice& v = m_Voices[size_t(index)];
    v.Position = PlaceInClip(frame, *v.Clip, !v.OneShot && v.Source->Loop());
    v.Fresh = true;
    // Only a voice on a channel needs a restart now; a silent one gets this flag when Mix gives it
    // a channel.
    v.Seek = v.Channel >= 0;
}

bool Audio::IsHeard(const AudioSource& source) const {
    for (int index : m_Active) {
        const Voice& v = m_Voices[size_t(index)];
        if (v.Source == &source && v.Channel >= 0) return true;
    }
    return false;
}

void Audio::AddListener(AudioListener& listener) {
    // Adding a listener again moves it to the end, where it becomes the one heard from, and never
    // lists it twice.
    RemoveListener(listener);
    m_Listeners.push_back(&listener);
}

void Audio::RemoveListener(AudioListener& listener) {
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), &listener), m_Listeners.end());
}

void Audio::ForgetAllChannels() {
    for (size_t ch = 0; ch < m_ChannelVoice.size(); ++ch) {
        if (m_ChannelVoice[ch] >= 0) m_Voices[size_t(m_ChannelVoice[ch])].Channel = -1;
        m_ChannelVoice[ch] = -1;
        m_ChannelStop[ch] = false;
    }
}

void Audio::UpdateAudio() {
    float dt = m_Paused ? 0.0f : Time::UnscaledDeltaTime();
    // The device's sound of the frame that just passed comes first: it was set up by the last commit, before
    // anything the game did during this frame.
    Render(dt);
    // Voices that have ended must be gone before Mix, or they would compete for channels.
    Advance(dt);
    Mix();
    Commit();
}

void Audio::Render(float dt) {
    if (!m_Device || !m_Device->IsLoopback() || dt <= 0.0f) return;
    // The fraction is carried over so that rounding does not add up. At 44100 Hz a step of 1/64 s
    // is 689.0625 frames: 689 are rendered, and every sixteenth step renders 690.
    m_RenderDebt += double(dt) * m_Device->SampleRate();
    int frames = int(m_RenderDebt);
    m_RenderDebt -= frames;
    size_t at = m_Rendered.size();
    m_Rendered.resize(at + size_t(frames) * 2);
    m_Device->Render(m_Rendered.data() + at, frames);
}

void Audio::Advance(float dt) {
    for (size_t i = 0; i < m_Active.size();) {
        if (AdvanceVoice(m_Voices[size_t(m_Active[i])], dt)) {
            ++i;
        } else {
            EndVoice(m_Active[i]); // the last voice moves into this place
        }
    }
}

bool Audio::AdvanceVoice(Voice& v, float dt) {
    // The order of these checks matters: a paused voice keeps its delay and its fresh mark, and a
    // fresh one does not lose time that passed before it started.
    if (v.Paused) return true;
    if (v.Fresh) {
        v.Fresh = false;
        return true;
    }
    if (v.Delay > 0.0) {
        // The delay runs out in whole frames: 0.5 s with steps of 0.3 s ends on the second step,
        // and Mix can let the voice be heard in that same frame.
        v.Delay -= dt;
        // It starts at this frame: the rest of the delay is not taken out of the clip's beginning.
        if (v.Delay <= DELAY_EPSILON) v.Delay = 0.0;
        return true;
    }
    double frames = double(v.Clip->Frames());
    // Counted in the clip's own rate, not the device's: 0.5 s at 44100 Hz and pitch 2 moves 44100
    // frames.
    v.Position += double(dt) * v.Clip->SampleRate * v.Source->Pitch();
    if (v.Position < frames) return true;
    if (v.OneShot || !v.Source->Loop()) return false;
    // A remainder also covers a step longer than the clip: 2300 in a clip of 1000 frames becomes
    // 300.
    v.Position = std::fmod(v.Position, frames);
    return true;
}

void Audio::Mix() {
    // Without a listener, sounds are heard from the origin with no rotation.
    Vector3 ears(0.0f);
    Quaternion facing(1.0f, 0.0f, 0.0f, 0.0f);
    if (!m_Listeners.empty()) {
        const Transform& t = m_Listeners.back()->GetTransform();
        ears = t.Position();
        facing = t.Rotation();
    }
    // For a unit quaternion the conjugate is the inverse, so it turns world offsets into listener
    // space.
    Quaternion toListener = glm::conjugate(facing);
    const float master = m_GroupVolume[size_t(EAudioGroup::Master)];

    m_Ranked.clear();
    for (int index : m_Active) {
        Voice& v = m_Voices[size_t(index)];
        v.Gain = 0.0f;
        v.Wanted = false;
        const AudioSource& s = *v.Source;
        // Skipped voices keep gain 0 and give up their channel. Muted ones still move on in
        // Advance, so unmuting finds them where they would be.
        if (v.Paused || v.Delay > 0.0 || s.Mute()) continue;
        float gain = s.Volume() * v.VolumeScale * master;
        // Sources in the master group already have this factor, which must not count twice.
        if (s.Group() != EAudioGroup::Master) gain *= m_GroupVolume[size_t(s.Group())];
        v.HeardAt = Vector3(0.0f);
        if (s.SpatialBlend() > 0.0f) {
            Vector3 offset = s.GetTransform().Position() - ears;
            float falloff = Attenuation(s, glm::length(offset));
            // The blend fades between flat and distance-based level: a falloff of 0.25 at blend
            // 0.5 multiplies the gain by 0.625.
            gain *= 1.0f + (falloff - 1.0f) * s.SpatialBlend();
            v.HeardAt = toListener * offset;
        }
        v.Gain = std::min(gain, 1.0f);
        // Silent voices are left out so that they use up none of the limit.
        if (v.Gain > 0.0f) m_Ranked.push_back(index);
    }
    if (int(m_Ranked.size()) > m_MaxAudible) {
        // The most important voices are heard: highest priority, then the loudest, then the oldest.
        auto before = [this](int a, int b) {
            const Voice& x = m_Voices[size_t(a)];
            const Voice& y = m_Voices[size_t(b)];
            int px = x.Source->Priority(), py = y.Source->Priority();
            if (px != py) return px < py;
            if (x.Gain != y.Gain) return x.Gain > y.Gain;
            return x.Serial < y.Serial;
        };
        // Only who makes the cut matters, so a partial sort is enough; the survivors are in no
        // particular order.
        std::nth_element(m_Ranked.begin(), m_Ranked.begin() + m_MaxAudible, m_Ranked.end(), before);
        m_Ranked.resize(size_t(m_MaxAudible));
    }
    for (int index : m_Ranked)
        m_Voices[size_t(index)].Wanted = true;

    // Channels of voices that fell silent or gave way are freed first, then the newly heard take them.
    for (size_t ch = 0; ch < m_ChannelVoice.size(); ++ch) {
        int index = m_ChannelVoice[ch];
        if (index < 0 || m_Voices[size_t(index)].Wanted) continue;
        m_Voices[size_t(index)].Channel = -1;
        m_ChannelVoice[ch] = -1;
        m_ChannelStop[ch] = true;
    }
    size_t next = 0;
    for (int index : m_Ranked) {
        Voice& v = m_Voices[size_t(index)];
        if (v.Channel >= 0) continue;
        // The search cannot run off the end: each channel still taken belongs to a ranked voice,
        // and no more voices are ranked than there are channels.
        while (m_ChannelVoice[next] >= 0)
            ++next;
        m_ChannelVoice[next] = index;
        v.Channel = int(next);
        v.Seek = true;
    }
}

void Audio::Commit() {
    for (size_t ch = 0; ch < m_ChannelVoice.size(); ++ch) {
        // The stop comes before the start, because a channel freed this frame may already have a
        // new voice.
        if (m_ChannelStop[ch] && m_Device) m_Device->Stop(int(ch));
        m_ChannelStop[ch] = false;
        int index = m_ChannelVoice[ch];
        if (index < 0) continue;
        Voice& v = m_Voices[size_t(index)];
        if (m_Device) {
            AudioChannelSettings settings{v.Gain, v.Source->Pitch(), v.HeardAt, !v.OneShot && v.Source->Loop()};
            // The position is passed only with a start; a voice that simply plays on just gets its
            // new settings.
            if (v.Seek) {
                m_Device->Start(int(ch), *v.Clip, v.Position, settings);
            } else {
                m_Device->Update(int(ch), settings);
            }
        }
        v.Seek = false;
    }
}

} // namespace engine
