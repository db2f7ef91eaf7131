/*
 * Switches the music between normal play and a chase, and fades a background sound in and out.
 * Both run as tasks that step volumes frame by frame, and starting a new one stops the one before
 * it, so two fades do not pull at the same source. m_IsPursuit is the signal to the chase task:
 * the fade back waits until it is cleared. Initialization must come first, as it finds the sources
 * the rest works on.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/SceneUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AudioManager);

void AudioManager::Fields(engine::FieldVisitor& v) {
    Field(v, "PursuitSounds", m_PursuitSounds);
    Field(v, "IsSneaking", m_IsSneaking);
}

engine::AudioSource* AudioManager::FindSource(const char* name) const {
    auto* source = SceneUtils::GetComponentInChildren<engine::AudioSource>(this, name, true);
    // Only logged: the field stays null, and the methods that use it skip that sound.
    if (!source) engine::Log::Error(std::string("AudioManager.cpp OnInitialize: no audio source \"") + name + "\"");
    return source;
}

void AudioManager::OnInitialize(GameplayDirector* /*director*/) {
    m_Music = FindSource("Music");
    m_Footsteps = FindSource("Footsteps");
    m_Effects = FindSource("Effects");
    m_Interactives = FindSource("Interactives");
    m_MusicPursuit = FindSource("MusicPursuit");
    m_BackgroundShaft = FindSource("BackgroundShaft");
    if (m_PursuitSounds.Clips.size() < 2 || !m_PursuitSounds.Clips[0] || !m_PursuitSounds.Clips[1])
        engine::Log::Error("AudioManager.cpp OnInitialize: the pursuit needs an intro and a loop clip");
    m_IsPursuit = false;
    if (m_BackgroundShaft) {
        // The source's own volume is kept as the goal of the fade-in before it is silenced, or the
        // goal would be 0.
        m_ShaftMaxVolume = m_BackgroundShaft->Volume();
        m_BackgroundShaft->SetVolume(0.0f);
    }
}

void AudioManager::SetMusicVolume(float volume) {
    m_MusicVolume = volume;
    if (m_Music) m_Music->SetVolume(volume);
    if (m_MusicPursuit) m_MusicPursuit->SetVolume(volume);
}

void AudioManager::MuteMusic() {
    // m_MusicVolume is left alone, so the fade after a chase knows what level to return to.
    if (m_Music) m_Music->SetVolume(0.0f);
}

void AudioManager::ActivatePursuit() {
    if (m_IsPursuit) return;
    m_IsPursuit = true;
    // A chase that starts again while the last one fades takes over its music, so no fade runs on under it.
    StopTask(m_PursuitTask);
    m_PursuitTask = StartTask(Pursuit());
}

engine::Task AudioManager::Pursuit() {
    MuteMusic();
    const engine::AudioClip* intro = m_PursuitSounds.Clips.size() > 0 ? m_PursuitSounds.Clips[0] : nullptr;
    const engine::AudioClip* loop = m_PursuitSounds.Clips.size() > 1 ? m_PursuitSounds.Clips[1] : nullptr;
    if (m_MusicPursuit && intro && loop) {
        m_MusicPursuit->SetVolume(m_MusicVolume);
        m_MusicPursuit->SetClip(intro);
        m_MusicPursuit->SetLoop(false);
        m_MusicPursuit->Play();
        // The loop takes over halfway through the intro: an 8 s clip plays for 4 s. A chase that
        // ends sooner still waits for this before it fades.
        co_await engine::WaitSeconds(intro->Length() * 0.5f);
        m_MusicPursuit->SetLoop(true);
        m_MusicPursuit->SetClip(loop);
        m_MusicPursuit->Play();
    }
    co_await engine::WaitWhile([this] { return m_IsPursuit; });
    // One step for the whole fade, taken now; real time, so a chase that ends on a paused frame still fades.
    float step = PURSUIT_FADE_SPEED * std::max(engine::Time::UnscaledDeltaTime(), MIN_PURSUIT_FADE_STEP);
    if (m_MusicPursuit) {
        // Every frame takes off the same step whatever its own length, and the clamp at 0 ends the
        // loop.
        while (m_MusicPursuit->Volume() > 0.0f) {
            m_MusicPursuit->SetVolume(std::max(m_MusicPursuit->Volume() - step, 0.0f));
            co_await engine::NextFrame();
        }
        m_MusicPursuit->Stop();
    }
    // While sneaking, the normal music stays muted after the chase.
    if (m_IsSneaking || !m_Music) co_return;
    while (m_Music->Volume() < m_MusicVolume) {
        m_Music->SetVolume(std::min(m_Music->Volume() + step, m_MusicVolume));
        co_await engine::NextFrame();
    }
}

void AudioManager::EnableBackgroundShaft(bool enable) {
    if (!m_BackgroundShaft) return;
    if (enable) m_BackgroundShaft->Play();
    // The old fade leaves the volume where it got to, and the new one starts from there instead of
    // jumping.
    StopTask(m_ShaftTask);
    m_ShaftTask = StartTask(enable ? ShaftFadeIn(SHAFT_FADE_IN_TIME) : ShaftFadeOut(SHAFT_FADE_OUT_TIME));
}

engine::Task AudioManager::ShaftFadeIn(float duration) {
    if (!m_BackgroundShaft->IsPlaying()) m_BackgroundShaft->Play();
    co_await RampUp(m_BackgroundShaft, duration, m_BackgroundShaft->Volume(), m_ShaftMaxVolume);
    m_ShaftTask = {};
}

engine::Task AudioManager::ShaftFadeOut(float duration) {
    co_await RampDown(m_BackgroundShaft, duration, m_BackgroundShaft->Volume(), 0.0f);
    m_BackgroundShaft->Stop();
    m_ShaftTask = {};
}

engine::Task AudioManager::RampUp(engine::AudioSource* source, float duration, float from, float to) {
    // The speed is set for a climb from 0, so a start partway finishes sooner: to 0.8 in 2 s is
    // 0.4 per second, and from 0.4 that takes 1 s.
    float speed = to / duration;
    source->SetVolume(from);
    while (source->Volume() < to) {
        co_await engine::NextFrame();
        source->SetVolume(std::min(source->Volume() + speed * engine::Time::DeltaTime(), 1.0f));
    }
}

engine::Task AudioManager::RampDown(engine::AudioSource* source, float duration, float from, float to) {
    // The speed comes from the starting volume, so a fade to 0 lasts the full duration from any
    // level: 0.6 over 3 s drops 0.2 per second.
    float speed = from / duration;
    source->SetVolume(from);
    while (source->Volume() > to) {
        co_await engine::NextFrame();
        source->SetVolume(std::max(source->Volume() - speed * engine::Time::DeltaTime(), 0.0f));
    }
}
