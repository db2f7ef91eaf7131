/*
 * Waits for the player to enter, draws a random delay, then plays one random clip and activates
 * the listed scary objects together. A positive delay runs down in OnUpdate; otherwise the scare
 * happens within the entry call itself.
 */
#include "ai/ScareTrap.h"

#include "ai/ScaryObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(ScareTrap);

void ScareTrap::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "Sounds", m_Sounds);
    Field(v, "FinishAfterActivation", m_FinishAfterActivation);
    Field(v, "ActivationDelay", m_ActivationDelay);
    Field(v, "ObjectsToActivation", m_ObjectsToActivation);
}

void ScareTrap::OnInitialize() {
    m_Audio = GetObject()->GetComponent<engine::AudioSource>();
}

void ScareTrap::OnPlayerEnter(Player* /*player*/) {
    if (m_IsFinished) return;
    float delay = m_ActivationDelay.GetRandomValue();
    // An entry overwrites the time left: entering again with 0.5 s to go and drawing 2 s waits the
    // full 2 s.
    m_ActivationTime = delay;
    if (delay > 0.0f) {
        m_IsDelayedActivation = true;
        return;
    }
    Scare();
}

void ScareTrap::OnUpdate() {
    if (!m_IsDelayedActivation || m_IsFinished) return;
    m_ActivationTime -= engine::Time::DeltaTime();
    if (m_ActivationTime <= 0.0f) {
        m_IsDelayedActivation = false;
        Scare();
    }
}

void ScareTrap::Scare() {
    const engine::AudioClip* clip = m_Sounds.GetRandomClip();
    if (clip && m_Audio) m_Audio->PlayOneShot(clip);
    for (ScaryObject* object : m_ObjectsToActivation) {
        if (object) object->Activate();
    }
    // From here on entries do nothing; without the option a later entry scares again.
    if (m_FinishAfterActivation) m_IsFinished = true;
}
