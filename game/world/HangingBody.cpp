/*
 * Keeps a resting state in m_Param and writes it to the animator in every late update; a bump
 * overrides it only until then.
 */
#include "world/HangingBody.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(HangingBody);
// The flags exist so that both methods are registered by name at program start.
[[maybe_unused]] static const bool s_HangingBodyIdle =
    engine::Registry::RegisterMethod<HangingBody>("Idle", &HangingBody::Idle);
[[maybe_unused]] static const bool s_HangingBodyStop =
    engine::Registry::RegisterMethod<HangingBody>("Stop", &HangingBody::Stop);

namespace {
constexpr std::string_view STATE = "state";
}

void HangingBody::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "Param", m_Param);
}

void HangingBody::OnInitialize() {
    m_Animator = GetObject()->GetComponent<engine::Animator>();
}

void HangingBody::OnPlayerEnter(Player* /*player*/) {
    // m_Param is left alone, so the body returns to whichever resting state it had.
    if (m_Animator) m_Animator->SetInteger(STATE, STATE_BUMPED);
}

void HangingBody::OnLateUpdate() {
    if (m_Animator) m_Animator->SetInteger(STATE, m_Param);
}
