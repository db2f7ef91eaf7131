/*
 * Turns play, pause and seek requests on a component into voices of the audio service, keeping
 * only the settings, the index of the clip's voice and a count of one-shots. Play and PlayDelayed
 * both go through Start, which replaces the clip's voice, while PlayOneShot adds voices beside it.
 * Positions are seconds here and clip frames in the service, converted with the clip's sample
 * rate. Teardown checks that the service still exists.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
    // At exit the service may already be gone, and with it every voice.
    if (Audio::s_Alive) Audio::s_Alive->EndVoicesOf(*this);
}

void AudioSource::Fields(FieldVisitor& v) {
    Field(v, "Clip", m_Clip);
    Field(v, "Loop", m_Loop);
    Field(v, "Volume", m_Volume);
    Field(v, "Pitch", m_Pitch);
    Field(v, "SpatialBlend", m_SpatialBlend);
    Field(v, "Rolloff", m_Rolloff);
    Field(v, "MinDistance", m_MinDistance);
    Field(v, "MaxDistance", m_MaxDistance);
    Field(v, "Mute", m_Mute);
    Field(v, "PlayOnAwake", m_PlayOnAwake);
    Field(v, "Priority", m_Priority);
    Field(v, "Group", m_Group);
    // Values written by a visitor bypass the setters, so the limits are applied here.
    ClampSettings();
}

void AudioSource::ClampSettings() {
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Pitch = std::clamp(m_Pitch, MIN_PITCH, MAX_PITCH);
    m_SpatialBlend = std::clamp(m_SpatialBlend, 0.0f, 1.0f);
    // The near limit is settled first because the far one is held to it: distances 10 and 5 become
    // 10 and 10.
    m_MinDistance = std::max(m_MinDistance, MIN_DISTANCE);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    m_Priority = std::clamp(m_Priority, HIGHEST_PRIORITY, LOWEST_PRIORITY);
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == m_Clip) return;
    // SetTime converts with the rate of m_Clip, so a running voice must not outlast a change of
    // clip. One-shots play on.
    if (m_Voice >= 0) Audio::Instance().EndVoice(m_Voice);
    m_Clip = clip;
}

void AudioSource::SetVolume(float volume) {
    m_Volume = volume;
    ClampSettings();
}

void AudioSource::SetPitch(float pitch) {
    m_Pitch = pitch;
    ClampSettings();
}

void AudioSource::SetSpatialBlend(float blend) {
    m_SpatialBlend = blend;
    ClampSettings();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    ClampSettings();
}

void AudioSource::SetPriority(int priority) {
    m_Priority = priority;
    ClampSettings();
}

void AudioSource::Play() {
    Start(0.0);
}

void AudioSource::PlayDelayed(float seconds) {
    Start(std::max(0.0f, seconds));
}

void AudioSource::Start(double delay) {
    Audio& audio = Audio::Instance();
    if (m_Voice >= 0) audio.EndVoice(m_Voice);
    // Done before the clip check, so one-shots held by Pause resume even when there is no clip to
    // play.
    if (m_Paused) {
        m_Paused = false;
        audio.PauseVoicesOf(*this, false);
    }
    // The stored position serves one start and is used up even if the check below refuses to play.
    double start = m_StartTime;
    m_StartTime = 0.0;
    if (!m_Clip || !IsActiveAndEnabled()) return;
    m_Voice = audio.StartVoice(*this, m_Clip, false, delay, 1.0f, start * m_Clip->SampleRate);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    // Only a voice that was granted is counted. A negative scale becomes silence; one above 1 is
    // passed on.
    if (Audio::Instance().StartVoice(*this, clip, true, 0.0, std::max(0.0f, volumeScale), 0.0) >= 0) ++m_OneShots;
}

void AudioSource::Stop() {
    m_StartTime = 0.0;
    m_Paused = false;
    // Scenes unloaded at exit, after the service, stop their sources too; its voices are gone with it.
    if ((m_Voice >= 0 || m_OneShots > 0) && Audio::s_Alive) Audio::s_Alive->EndVoicesOf(*this);
}

void AudioSource::Pause() {
    if (m_Paused) return;
    m_Paused = true;
    Audio::Instance().PauseVoicesOf(*this, true);
}

void AudioSource::UnPause() {
    if (!m_Paused) return;
    m_Paused = false;
    Audio::Instance().PauseVoicesOf(*this, false);
}

bool AudioSource::IsPlaying() const {
    return !m_Paused && (m_Voice >= 0 || m_OneShots > 0);
}

float AudioSource::Time() const {
    if (m_Voice < 0) return float(m_StartTime);
    const Audio::Voice& voice = Audio::Instance().VoiceAt(m_Voice);
    return float(voice.Position / voice.Clip->SampleRate);
}

void AudioSource::SetTime(float seconds) {
    double at = std::max(0.0, double(seconds));
    if (m_Voice < 0) {
        // Kept in seconds, not frames, because the clip and its rate may change before the next
        // Play.
        m_StartTime = at;
        return;
    }
    Audio::Instance().SeekVoice(m_Voice, at * m_Clip->SampleRate);
}

bool AudioSource::IsHeard() const {
    return Audio::Instance().IsHeard(*this);
}

} // namespace engine
