/*
 * Each update records the source's playback time, and enabling writes the last record back.
 */
#include "audio/AudioRestorableObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(AudioRestorableObject);

void AudioRestorableObject::OnStart() {
    m_Audio = GetObject()->GetComponent<engine::AudioSource>();
}

void AudioRestorableObject::OnUpdate() {
    if (m_Audio) m_LastPlayTime = m_Audio->Time();
}

// An enable that comes before OnStart finds m_Audio null and seeks nothing.
void AudioRestorableObject::OnEnable() {
    if (m_Audio) m_Audio->SetTime(m_LastPlayTime);
}
