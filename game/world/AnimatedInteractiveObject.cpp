/*
 * Runs a timed use on top of the basic interactive object. OnInteraction raises the animator bool
 * and loads m_FinishTime, OnUpdate counts it down, and at the end the sound stops, the bool falls
 * and OnDeactivated is called. The parameter helpers let derived classes work with animators that
 * lack a parameter, or with no animator at all.
 */
#include "world/AnimatedInteractiveObject.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(AnimatedInteractiveObject);

namespace {
constexpr std::string_view INTERACTION = "interaction";
}

void AnimatedInteractiveObject::Fields(engine::FieldVisitor& v) {
    InteractiveObject::Fields(v);
    Field(v, "Duration", m_Duration);
    Field(v, "RunningSound", m_RunningSound);
}

void AnimatedInteractiveObject::OnInitialized() {
    m_Animator = GetObject()->GetComponent<engine::Animator>();
    // The object's own animator wins; one further down is used only if there is none.
    if (!m_Animator) m_Animator = GetObject()->GetComponentInChildren<engine::Animator>(true);
}

void AnimatedInteractiveObject::OnInteraction(Agent* /*agent*/) {
    SetBool(INTERACTION, true);
    // Without a duration the bool stays set and no countdown starts, so OnUpdate does not clear
    // it.
    if (m_Duration <= 0.0f) return;
    // Another use while running starts the full time again.
    m_FinishTime = m_Duration;
    if (m_RunningSound && Audio()) {
        Audio()->SetClip(m_RunningSound);
        // Looped because the clip may be shorter than the duration; OnUpdate stops it.
        Audio()->SetLoop(true);
        Audio()->Play();
    }
}

void AnimatedInteractiveObject::OnUpdate() {
    InteractiveObject::OnUpdate();
    if (!IsInitialized() || m_Duration <= 0.0f || !IsRunning()) return;
    // Frame time is subtracted until nothing is left: 0.5 s at 0.2 s a frame leaves 0.3, 0.1 and
    // then -0.1, so the run ends on the third frame.
    m_FinishTime -= engine::Time::DeltaTime();
    if (m_FinishTime > 0.0f) return;
    if (Audio()) Audio()->Stop();
    SetBool(INTERACTION, false);
    // Reset before OnDeactivated, so an override already sees IsRunning() as false and a new use
    // begun there is not wiped out. The marker is the lowest float, which a countdown just below 0
    // cannot be mistaken for.
    m_FinishTime = NOT_RUNNING;
    OnDeactivated();
}

void AnimatedInteractiveObject::SetBool(std::string_view name, bool value) {
    if (m_Animator && m_Animator->HasParameter(name)) m_Animator->SetBool(name, value);
}

bool AnimatedInteractiveObject::GetBool(std::string_view name) const {
    // False can mean either a cleared parameter or a missing one; the number getters return 0 in
    // the same way.
    return m_Animator && m_Animator->HasParameter(name) && m_Animator->GetBool(name);
}

void AnimatedInteractiveObject::SetInteger(std::string_view name, int value) {
    if (m_Animator && m_Animator->HasParameter(name)) m_Animator->SetInteger(name, value);
}

int AnimatedInteractiveObject::GetInteger(std::string_view name) const {
    return m_Animator && m_Animator->HasParameter(name) ? m_Animator->GetInteger(name) : 0;
}

void AnimatedInteractiveObject::SetFloat(std::string_view name, float value) {
    if (m_Animator && m_Animator->HasParameter(name)) m_Animator->SetFloat(name, value);
}

float AnimatedInteractiveObject::GetFloat(std::string_view name) const {
    return m_Animator && m_Animator->HasParameter(name) ? m_Animator->GetFloat(name) : 0.0f;
}
