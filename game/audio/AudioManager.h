#pragma once
// The level's non-positional sound channels: the calm level music, the pursuit music (an intro, then a loop) that
// replaces it while a guard chases the player, the shaft ambience that fades in while the player crouches, and the
// shared sources on which interactive objects and scripted triggers play their one-shots.
#include "core/Sounds.h"
#include "engine/scene/Task.h"
#include "gameplay/GameplayManager.h"

namespace engine {
class AudioSource;
}

class AudioManager : public GameplayManager {
public:
    static constexpr float PURSUIT_FADE_SPEED = 0.5f;      // volume per second, fading the pursuit out and music in
    static constexpr float MIN_PURSUIT_FADE_STEP = 0.001f; // s; a fade that starts on a still frame still ends
    static constexpr float SHAFT_FADE_IN_TIME = 1.0f;      // s
    static constexpr float SHAFT_FADE_OUT_TIME = 0.5f;     // s

    engine::AudioSource* Music() const { return m_Music; }
    engine::AudioSource* Footsteps() const { return m_Footsteps; }
    engine::AudioSource* Effects() const { return m_Effects; }
    // One-shot sounds of interactive objects that have no source of their own.
    engine::AudioSource* Interactives() const { return m_Interactives; }
    engine::AudioSource* MusicPursuit() const { return m_MusicPursuit; }
    engine::AudioSource* BackgroundShaft() const { return m_BackgroundShaft; }

    float MusicVolume() const { return m_MusicVolume; }
    // Both music sources follow the player's music volume (0..1).
    void SetMusicVolume(float volume);
    // The background music goes silent but keeps playing.
    void MuteMusic();
    // Asked again on every pursuit check that finds a chase; only the first of a pursuit starts its music.
    void ActivatePursuit();
    // The pursuit music notices and fades out, and the background music comes back.
    void StopPursuit() { m_IsPursuit = false; }
    bool IsPursuit() const { return m_IsPursuit; }
    // The shaft loop fades in while the player crouches and out when it stands up.
    void EnableBackgroundShaft(bool enable);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    engine::AudioSource* FindSource(const char* name) const;
    engine::Task Pursuit();
    engine::Task ShaftFadeIn(float duration);
    engine::Task ShaftFadeOut(float duration);
    // Per frame on scaled time: `from` up to `to` over `duration` s for the full range (0..to), never above 1.
    static engine::Task RampUp(engine::AudioSource* source, float duration, float from, float to);
    // Per frame on scaled time: `from` down to `to` over `duration` s, never below 0.
    static engine::Task RampDown(engine::AudioSource* source, float duration, float from, float to);

    Sounds m_PursuitSounds; // scene data: Clips[0] the pursuit intro, Clips[1] its loop
    engine::AudioSource* m_Music = nullptr;
    engine::AudioSource* m_Footsteps = nullptr;
    engine::AudioSource* m_Effects = nullptr;
    engine::AudioSource* m_Interactives = nullptr;
    engine::AudioSource* m_MusicPursuit = nullptr;
    engine::AudioSource* m_BackgroundShaft = nullptr;
    float m_ShaftMaxVolume = 0.0f; // 0..1, the shaft loop's volume in the scene data
    float m_MusicVolume = 0.5f;    // 0..1
    engine::TaskHandle m_ShaftTask;
    engine::TaskHandle m_PursuitTask;
    bool m_IsPursuit = false;
    bool m_IsSneaking = false; // scene data: the music stays out after a pursuit
};
