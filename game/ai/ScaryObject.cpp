/*
 * Runs a timed set piece: Activate draws a duration, calls the subclass hook and plays a sound,
 * and OnUpdate counts the duration down and then calls Deactivate. What the player sees is left to
 * subclasses, through the virtual hooks.
 */
#include "ai/ScaryObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

void ScaryObject::Sounds::Fields(engine::FieldVisitor& v) {
    Field(v, "ActivationSound", ActivationSound);
    Field(v, "RunningLoop", RunningLoop);
    Field(v, "DeactivationSound", DeactivationSound);
}

void ScaryObject::Fields(engine::FieldVisitor& v) {
    BaseBehaviour::Fields(v);
    Field(v, "Duration", m_Duration);
    Field(v, "Sounds", m_Sounds);
    Field(v, "FinishAfterActivation", m_FinishAfterActivation);
    Field(v, "AudioSource", m_AudioSource);
}

void ScaryObject::Initialize(GameplayDirector* /*director*/) {
    OnInitialize();
    m_IsInitialized = true;
}

void ScaryObject::Deinitialize() {
    OnDeinitialize();
    m_IsInitialized = false;
}

void ScaryObject::Reset() {
    // Stops the countdown without deactivating, so no deactivation sound plays; a subclass puts
    // its own state back in OnReset.
    m_DeactivationTime = 0.0f;
    OnReset();
}

void ScaryObject::Activate() {
    if (m_IsFinished) return;
    // Activating again while the time runs restarts it. A duration of zero starts no countdown,
    // and the object then stays set off until Deactivate is called from elsewhere.
    m_DeactivationTime = m_Duration.GetRandomValue();
    OnActivate();
    PlaySound(m_Sounds.ActivationSound);
    if (m_FinishAfterActivation) m_IsFinished = true;
}

void ScaryObject::Deactivate() {
    OnDeactivate();
    PlaySound(m_Sounds.DeactivationSound);
}

void ScaryObject::OnUpdate() {
    if (m_DeactivationTime <= 0.0f) return;
    m_DeactivationTime -= engine::Time::DeltaTime();
    if (m_DeactivationTime <= 0.0f) {
        m_DeactivationTime = 0.0f;
        Deactivate();
    }
}

void ScaryObject::PlaySound(const engine::AudioClip* clip) {
    if (clip && m_AudioSource) m_AudioSource->PlayOneShot(clip);
}
