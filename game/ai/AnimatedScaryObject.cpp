/*
 * Passes the scary object's activation and deactivation on to an Animator on the same object as
 * the bool "activate"; without an Animator both hooks do nothing.
 */
#include "ai/AnimatedScaryObject.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(AnimatedScaryObject);

void AnimatedScaryObject::OnInitialize() {
    m_Animator = GetObject()->GetComponent<engine::Animator>();
}

void AnimatedScaryObject::OnActivate() {
    if (m_Animator) m_Animator->SetBool("activate", true);
}

void AnimatedScaryObject::OnDeactivate() {
    if (m_Animator) m_Animator->SetBool("activate", false);
}
