#pragma once
// Something in the game that makes sound: a guard's voice, footsteps, a door, a machine, the music. It plays its
// clip (once, looped or after a delay) and any number of overlapping one-shots, heard in 2D or from its place in
// the world with its level falling off with distance.
#include <span>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class AudioClip;

// How a 3D source fades with distance: Logarithmic is MinDistance / distance (and holds beyond MaxDistance),
// Linear falls from full at MinDistance to nothing at MaxDistance.
enum class EAudioRolloff { Logarithmic, Linear };

inline std::span<const EnumEntry> EnumTable(EAudioGroup) {
    static const EnumEntry table[] = {{"Master", 0}, {"Music", 1}, {"Effects", 2}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(EAudioRolloff) {
    static const EnumEntry table[] = {{"Logarithmic", 0}, {"Linear", 1}};
    return table;
}

class AudioSource : public Component {
public:
    static constexpr int HIGHEST_PRIORITY = 0; // never gives way (the music)
    static constexpr int LOWEST_PRIORITY = 256;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 3.0f;
    static constexpr float MIN_DISTANCE = 0.01f; // m

    AudioSource() = default;
    ~AudioSource() override;

    // A missing clip (one that did not load) leaves the source silent. A new clip stops the one playing.
    const AudioClip* Clip() const { return m_Clip; }
    void SetClip(const AudioClip* clip);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    float SpatialBlend() const { return m_SpatialBlend; }
    void SetSpatialBlend(float blend);
    EAudioRolloff Rolloff() const { return m_Rolloff; }
    void SetRolloff(EAudioRolloff rolloff) { m_Rolloff = rolloff; }
    float MinDistance() const { return m_MinDistance; }
    float MaxDistance() const { return m_MaxDistance; }
    void SetDistances(float minDistance, float maxDistance);
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority);
    EAudioGroup Group() const { return m_Group; }
    void SetGroup(EAudioGroup group) { m_Group = group; }

    // The clip from the start (or from the time set while stopped), restarting it if it plays. Nothing happens
    // without a clip or while the source is inactive.
    void Play();
    void PlayDelayed(float seconds);
    // The clip once over whatever plays, at the source's settings times `volumeScale`; any number overlap.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are (new one-shots wait too) until UnPause or Play.
    void Pause();
    void UnPause();
    bool IsPaused() const { return m_Paused; }
    // The clip or a one-shot is playing (or waiting for its delay), and not paused.
    bool IsPlaying() const;
    // Playback position of the clip in seconds. Set while stopped, it is where the next Play starts.
    float Time() const;
    void SetTime(float seconds);
    // One of its voices is audible now: playing, not silent, and within the voice limit.
    bool IsHeard() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    void Start(double delay);
    void ClampSettings();

    const AudioClip* m_Clip = nullptr;
    bool m_Loop = false;
    float m_Volume = 1.0f; // 0..1
    float m_Pitch = 1.0f;  // MIN_PITCH..MAX_PITCH; also the playback speed
    // 0: 2D (centred, no fall-off), 1: 3D (panned from the object's place, falling off with distance); in
    // between the fall-off is blended and the panning stays.
    float m_SpatialBlend = 0.0f;
    EAudioRolloff m_Rolloff = EAudioRolloff::Logarithmic;
    float m_MinDistance = 1.0f;   // m, full level within it
    float m_MaxDistance = 500.0f; // m, >= MinDistance
    bool m_Mute = false;
    bool m_PlayOnAwake = true;
    int m_Priority = 128; // HIGHEST_PRIORITY..LOWEST_PRIORITY
    EAudioGroup m_Group = EAudioGroup::Effects;

    int m_Voice = -1;         // the clip's voice, -1 when stopped
    int m_OneShots = 0;       // one-shot voices playing
    double m_StartTime = 0.0; // s where the next Play starts
    bool m_Paused = false;
};

} // namespace engine
