/*
 * Passes parameter writes to the animator and, in Update, puts the defaults back from a list
 * copied in Initialize. Callers must therefore set a value again every frame they want it to hold,
 * and after Update has run.
 */
#include "ai/AnimController.h"

#include "engine/anim/Animator.h"

void AnimController::Initialize(engine::Animator* animator) {
    // A null animator changes nothing: an animator and list from an earlier call stay in use.
    if (!animator) return;
    m_Animator = animator;
    // Initialize runs at every spawn, so without this the list would gain duplicates each time.
    m_Params.clear();
    for (const engine::AnimatorParameter& p : animator->Parameters())
        m_Params.push_back(p);
}

void AnimController::SetFloat(int nameHash, float value) {
    if (m_Animator) m_Animator->SetFloat(nameHash, value);
}

void AnimController::SetInt(int nameHash, int value) {
    if (m_Animator) m_Animator->SetInteger(nameHash, value);
}

void AnimController::SetBool(int nameHash, bool value) {
    if (m_Animator) m_Animator->SetBool(nameHash, value);
}

void AnimController::SetTrigger(int nameHash) {
    if (m_Animator) m_Animator->SetTrigger(nameHash);
}

void AnimController::Update() {
    if (!m_Animator) return;
    for (size_t i = m_Params.size(); i-- > 0;) {
        const engine::AnimatorParameter& p = m_Params[i];
        switch (p.Type) {
        case engine::EAnimatorParameterType::Float:
            m_Animator->SetFloat(p.NameHash, p.DefaultFloat);
            break;
        case engine::EAnimatorParameterType::Int:
            m_Animator->SetInteger(p.NameHash, p.DefaultInt);
            break;
        case engine::EAnimatorParameterType::Bool:
            m_Animator->SetBool(p.NameHash, p.DefaultBool);
            break;
        case engine::EAnimatorParameterType::Trigger:
            break;
        }
    }
}
