#pragma once
// Incomplete for now: the level and pursuit music only; no intro, fades or crouch ambience yet.
// The level's music and shared sound channels: the calm level loop, and the pursuit music while a guard chases.
#include "gameplay/GameplayManager.h"

namespace engine {
class AudioSource;
}

class AudioManager : public GameplayManager {
public:
    engine::AudioSource* MusicSource() const { return m_MusicSource; }
    // One-shot sounds of interactive objects that have no source of their own.
    engine::AudioSource* InteractivesSource() const { return m_InteractivesSource; }
    float MusicVolume() const { return m_MusicVolume; }
    void SetMusicVolume(float volume);
    // Asked again on every pursuit check that finds a chase.
    void StartPursuitMusic();
    bool IsPursuit() const { return m_IsPursuit; }
    void SetPursuit(bool isPursuit) { m_IsPursuit = isPursuit; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    engine::AudioSource* m_MusicSource = nullptr;        // scene data: the level's music
    engine::AudioSource* m_PursuitSource = nullptr;      // scene data: the pursuit music
    engine::AudioSource* m_InteractivesSource = nullptr; // scene data
    float m_MusicVolume = 0.5f;                          // 0..1
    bool m_IsPursuit = false;
};
