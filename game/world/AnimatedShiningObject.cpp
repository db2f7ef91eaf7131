/*
 * Pulses an animator bool when the player faces the object. Each update first clears the bool,
 * then sets it again if the object is in view and the cooldown has run out. The player and camera
 * are fetched through the director on every check, so either may be missing for a while.
 */
#include "world/AnimatedShiningObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(AnimatedShiningObject);

void AnimatedShiningObject::Fields(engine::FieldVisitor& v) {
    Field(v, "Cooldown", m_Cooldown);
    Field(v, "IsEnabledDefault", m_IsEnabledDefault);
}

void AnimatedShiningObject::Initialize(GameplayDirector* director) {
    m_Director = director;
    m_Animator = GetObject()->GetComponentInChildren<engine::Animator>(true);
    SetIsEnabled(m_IsEnabledDefault);
    m_IsInitialized = true;
}

void AnimatedShiningObject::SetIsEnabled(bool enabled) {
    m_IsEnabled = enabled;
    // Switching off clears the bool here because OnUpdate no longer runs its body for a disabled
    // object. Switching on needs no write, as the next update handles it.
    if (!enabled && m_Animator && m_Animator->IsActiveAndEnabled()) m_Animator->SetBool("on", false);
}

void AnimatedShiningObject::OnUpdate() {
    if (!m_IsInitialized || !m_IsEnabled || !m_Animator) return;
    // Cleared on every update, which keeps a glint from lasting beyond the next one.
    m_Animator->SetBool("on", false);
    if (IsInPlayersView() && engine::Time::SceneTime() >= m_NextActivationTime) {
        m_Animator->SetBool("on", true);
        // The cooldown counts from the glint: one at 10 s with a cooldown of 4 s allows the next
        // from 14 s on.
        m_NextActivationTime = engine::Time::SceneTime() + m_Cooldown;
    }
}

bool AnimatedShiningObject::IsInPlayersView() const {
    Player* player = m_Director ? m_Director->GetPlayer() : nullptr;
    engine::Camera* camera = player ? player->GetCamera() : nullptr;
    if (!camera) return false;
    // Tests a cone around the player's forward direction, half the field of view to each side:
    // with 60 the object must be less than 30 off. Walls in between and distance are not
    // considered.
    return engine::Math::Angle(player->Forward(), Position() - player->Position()) < camera->FieldOfView() * 0.5f;
}
