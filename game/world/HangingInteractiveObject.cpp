/*
 * Frees a kinematic rigidbody on use, so that gravity pulls the object down.
 */
#include "world/HangingInteractiveObject.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(HangingInteractiveObject);

void HangingInteractiveObject::Fields(engine::FieldVisitor& v) {
    InteractiveObject::Fields(v);
    Field(v, "IsStatic", m_IsStatic);
}

void HangingInteractiveObject::OnInitialized() {
    m_Rigidbody = GetObject()->GetComponent<engine::Rigidbody>();
}

void HangingInteractiveObject::OnInteraction(Agent* /*agent*/) {
    if (m_IsStatic || !m_Rigidbody) return;
    // A kinematic body ignores gravity, so this has to go first; the wake-up is for a body that
    // has gone to sleep and would otherwise hang on.
    m_Rigidbody->SetKinematic(false);
    m_Rigidbody->SetUseGravity(true);
    m_Rigidbody->WakeUp();
}
