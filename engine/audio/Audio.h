#pragma once
// The game's sound: every voice of every audio source, the listener they are heard from, the volume groups and the
// voice limit. Voices run as one state machine on the frame's unscaled time, so the music and the menu sounds go on
// while the game is paused (time scale 0), and everything behaves the same with a sound device, without one and in
// tests. The device, when there is one, sounds only the voices that the limit lets through; the others keep their
// place silently and come back where they would be.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;

// Volume groups: every source belongs to one; the master volume scales them all.
enum class EAudioGroup { Master, Music, Effects };

enum class EAudioDevice {
    None,     // no device: voices run silently (headless, or no sound card)
    System,   // the system's default output
    Loopback, // renders each frame's sound into memory (tests)
};

class Audio : public Service {
public:
    static constexpr int MAX_VOICES = 256;        // playing at once, heard or not; more steal the least important
    static constexpr int MAX_AUDIBLE_VOICES = 64; // upper bound of the voice limit
    static constexpr int DEFAULT_AUDIBLE_VOICES = 32;

    // The one audio service; it joins the frame loop the first time it is asked for.
    static Audio& Instance();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The system's default output. Without one the game goes on silently: false and one info line.
    bool OpenDevice();
    // An offline device for tests: each frame's audio update renders the sound of the frame that just passed, as
    // many samples as its unscaled time, so what is heard follows the stepped frames exactly.
    bool OpenLoopback(int sampleRate = 48000);
    void CloseDevice();
    EAudioDevice Device() const;
    // What the loopback device rendered since the last clear: stereo frames, interleaved left and right, -1..1.
    const std::vector<float>& Rendered() const { return m_Rendered; }
    void ClearRendered() { m_Rendered.clear(); }
    int SampleRate() const; // Hz of the loopback device; 0 without one

    void SetVolume(EAudioGroup group, float volume); // 0..1
    float Volume(EAudioGroup group) const { return m_GroupVolume[int(group)]; }
    // How many voices are heard at once (1..MAX_AUDIBLE_VOICES); the rest wait silently, lowest priority first.
    void SetMaxAudibleVoices(int count);
    int MaxAudibleVoices() const { return m_MaxAudible; }

    // Everything stands still while the window is out of focus.
    bool IsPaused() const { return m_Paused; }
    int PlayingVoiceCount() const { return int(m_Active.size()); }
    int AudibleVoiceCount() const;

    void OnFocusChanged(bool focused) override;
    void UpdateAudio() override;

    // A clip that goes away takes its voices with it (called by the clip itself).
    static void ForgetClip(const AudioClip& clip);

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        AudioSource* Source = nullptr; // none: a free slot
        const AudioClip* Clip = nullptr;
        bool OneShot = false;
        bool Paused = false;
        bool Fresh = false;       // started or moved this frame: it holds its place until the next frame
        bool Seek = false;        // the device must start it at `Position`
        double Delay = 0.0;       // s before it starts
        double Position = 0.0;    // clip frames played
        float VolumeScale = 1.0f; // of a one-shot
        float Gain = 0.0f;        // heard level this frame, 0..1
        Vector3 HeardAt{0.0f};    // listener space: x right, y up, z forward
        uint32_t Serial = 0;      // start order
        int Slot = -1;            // place in the list of playing voices
        int Channel = -1;         // the heard channel sounding it; -1 while silent
        bool Wanted = false;      // heard this frame
    };

    Audio();
    // Voices, for the sources. Start gives the voice's index, or -1 when nothing can play.
    int StartVoice(AudioSource& source, const AudioClip* clip, bool oneShot, double delay, float volumeScale,
                   double startFrame);
    void EndVoice(int index);
    void EndVoicesOf(const AudioSource& source);
    void PauseVoicesOf(const AudioSource& source, bool paused);
    void SeekVoice(int index, double frame);
    const Voice& VoiceAt(int index) const { return m_Voices[size_t(index)]; }
    bool IsHeard(const AudioSource& source) const;
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void ForgetAllChannels();
    void Render(float dt);
    void Advance(float dt);
    // Moves one voice on by the frame's time; false when it has come to its end.
    static bool AdvanceVoice(Voice& voice, float dt);
    void Mix();
    void Commit();
    void StealVoice(int priority);

    static Audio* s_Alive; // cleared when the service is destroyed at exit

    std::unique_ptr<AudioDevice> m_Device;
    std::array<Voice, MAX_VOICES> m_Voices;
    std::vector<int> m_Active;                          // indices of playing voices
    std::vector<int> m_Free;                            // indices of free slots
    std::vector<int> m_Ranked;                          // candidates of this frame, most important first
    std::array<int, MAX_AUDIBLE_VOICES> m_ChannelVoice; // voice on each heard channel, -1 when free
    std::array<bool, MAX_AUDIBLE_VOICES> m_ChannelStop; // to silence on the device at the next commit
    std::vector<AudioListener*> m_Listeners;            // the last enabled one is heard from
    std::array<float, 3> m_GroupVolume{1.0f, 1.0f, 1.0f};
    std::vector<float> m_Rendered;
    double m_RenderDebt = 0.0; // frames of time not yet rendered (fractions of a sample)
    int m_MaxAudible = DEFAULT_AUDIBLE_VOICES;
    uint32_t m_Serial = 0;
    bool m_Paused = false;
};

} // namespace engine
