#include "audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AudioManager);

void AudioManager::Fields(engine::FieldVisitor& v) {
    Field(v, "MusicSource", m_MusicSource);
    Field(v, "PursuitSource", m_PursuitSource);
    Field(v, "InteractivesSource", m_InteractivesSource);
}

void AudioManager::OnInitialize(GameplayDirector* /*director*/) {
    m_IsPursuit = false;
}

void AudioManager::SetMusicVolume(float volume) {
    m_MusicVolume = volume;
    if (m_MusicSource) m_MusicSource->SetVolume(volume);
    if (m_PursuitSource) m_PursuitSource->SetVolume(volume);
}

void AudioManager::StartPursuitMusic() {
    m_IsPursuit = true;
    if (m_PursuitSource && !m_PursuitSource->IsPlaying()) m_PursuitSource->Play();
}
