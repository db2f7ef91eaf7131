/*
 * Turns the controller's bumps into shoves: a bump against a non-kinematic body overwrites its
 * velocity, may start the scrape and may send a noise message with this component as its source.
 * Bumps that fail the body or direction check end without sound or noise.
 */
#include "world/PushableItem.h"

#include <string>

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(PushableItem);

void PushableItem::Fields(engine::FieldVisitor& v) {
    BaseBehaviour::Fields(v);
    Field(v, "PushForce", m_PushForce);
    Field(v, "Sound", m_Sound);
    Field(v, "AttractEnemyChance", m_AttractEnemyChance);
}

void PushableItem::OnStart() {
    m_AudioSource = GetObject()->GetComponent<engine::AudioSource>();
}

void PushableItem::OnControllerColliderHit(const engine::ControllerHit& hit) {
    // Every bump, the floor's included: only for a developer who asks for it.
    if (engine::Log::IsDebug() && hit.Collider) engine::Log::Debug("Hit " + hit.Collider->GetObject()->Name());
    engine::Rigidbody* body = hit.Rigidbody;
    if (!body || body->IsKinematic()) return;
    if (hit.MoveDirection.y < STANDING_ON) return;
    // The vertical part is dropped: a move of (0.6, -0.2, 0.7) gives (1.2, 0, 1.4) m/s at the
    // default force of 2.
    body->SetVelocity(engine::Vector3(hit.MoveDirection.x, 0.0f, hit.MoveDirection.z) * m_PushForce);
    if (m_AudioSource && m_Sound && !m_AudioSource->IsPlaying()) m_AudioSource->PlayOneShot(m_Sound);
    // The test against 0 is needed because a roll of exactly 0 would pass the <= even at a chance
    // of 0.
    if (m_AttractEnemyChance != 0.0f && engine::Random::Value() <= m_AttractEnemyChance)
        Messages::Send(MessageID::Noise::Appeared, this);
}
