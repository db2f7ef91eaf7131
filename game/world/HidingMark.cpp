/*
 * Runs the mark as a small state machine: Show and Hide act only on a change of state and pass it
 * to the animator, while OnMarkClosed, registered by name, switches model and animator off.
 * Initialize has to run first to find both.
 */
#include "world/HidingMark.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(HidingMark);
[[maybe_unused]] static const bool s_HidingMarkMethods =
    engine::Registry::RegisterMethod<HidingMark>("OnMarkClosed", &HidingMark::OnMarkClosed);

namespace {
constexpr std::string_view STATE = "State";
}

void HidingMark::Initialize() {
    m_Animator = GetObject()->GetComponent<engine::Animator>();
    m_Model = GetObject()->FindDescendant("Model", true);
    if (m_Model) m_Model->GetTransform().SetLocalScale(engine::Vector3(0.0f));
}

void HidingMark::Show() {
    if (m_State == STATE_SHOWN) return;
    // OnMarkClosed may have switched both off, so they come back on before the animator gets its
    // state.
    if (m_Model) m_Model->SetActive(true);
    if (m_Animator) m_Animator->SetEnabled(true);
    m_State = STATE_SHOWN;
    if (m_Animator) m_Animator->SetInteger(STATE, STATE_SHOWN);
}

void HidingMark::Hide() {
    if (m_State == STATE_HIDDEN) return;
    m_State = STATE_HIDDEN;
    if (m_Animator) m_Animator->SetInteger(STATE, STATE_HIDDEN);
}

void HidingMark::OnMarkClosed() {
    if (m_Model) m_Model->SetActive(false);
    if (m_Animator) m_Animator->SetEnabled(false);
}
