/*
 * Plays voice lines through one audio source and spaces them with a timer that spawning and each
 * accepted line set anew.
 */
#include "ai/ComponentSpeaker.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(ComponentSpeaker);

void ComponentSpeaker::Fields(engine::FieldVisitor& v) {
    Field(v, "SpeakInterval", m_SpeakInterval);
}

void ComponentSpeaker::OnInitialize(Agent* /*agent*/) {
    m_Audio = GetObject()->GetComponentInChildren<engine::AudioSource>("AudioSpeaker", true);
}

void ComponentSpeaker::OnSpawn(Agent* /*agent*/) {
    m_NextSpeakTime = m_SpeakInterval.GetRandomValue();
}

void ComponentSpeaker::OnUpdate(float deltaTime) {
    if (m_NextSpeakTime > 0.0f) m_NextSpeakTime -= deltaTime;
}

bool ComponentSpeaker::Speak(const engine::AudioClip* clip, bool force) {
    if (!clip || (m_NextSpeakTime > 0.0f && !force)) return false;
    if (m_Audio) {
        // Stopping comes first, or the new clip would play over the old one.
        if (force) m_Audio->Stop();
        m_Audio->PlayOneShot(clip);
    }
    // Counted from the line's start and never shorter than the clip: a 4 s pause with a 6 s clip
    // waits 6 s.
    m_NextSpeakTime = std::max(m_SpeakInterval.GetRandomValue(), clip->Length());
    return true;
}
