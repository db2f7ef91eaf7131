/*
 * Answers the player's touch with a kick and, when allowed, a random clip plus a Noise::Appeared
 * message. The touch runs from OnPlayerEnter, unless IsFinished says otherwise, through the
 * overridable OnPlayerTriggerEnter to MakeNoise. OnInitialize records the pose that OnReset
 * restores.
 */
#include "world/NoiseMakingItem.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SceneUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(NoiseMakingItem);

void NoiseMakingItem::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "Sounds", m_Sounds);
    Field(v, "ReactivationDelay", m_ReactivationDelay);
    Field(v, "Force", m_Force);
}

void NoiseMakingItem::OnInitialize() {
    m_Rigidbody = GetObject()->GetComponent<engine::Rigidbody>();
    m_PositionBackup = GetTransform().Position();
    m_RotationBackup = GetTransform().Rotation();
    // Called last, so an override already finds Body() and the recorded pose set.
    OnInitialized();
}

void NoiseMakingItem::OnReset() {
    GetTransform().SetPositionAndRotation(m_PositionBackup, m_RotationBackup);
    // Moving the transform alone leaves a dynamic body its speed, and the item would fly on from
    // its restored place.
    if (m_Rigidbody && !m_Rigidbody->IsKinematic()) {
        m_Rigidbody->SetVelocity(engine::Vector3(0.0f));
        m_Rigidbody->SetAngularVelocity(engine::Vector3(0.0f));
    }
}

void NoiseMakingItem::OnPlayerEnter(Player* player) {
    if (!IsFinished()) OnPlayerTriggerEnter(player->GetCollider());
}

void NoiseMakingItem::OnPlayerTriggerEnter(engine::Collider* playerCollider) {
    MakeNoise();
    // The kick comes with every touch, cooling down or not.
    if (m_Rigidbody && playerCollider)
        m_Rigidbody->AddForce(playerCollider->GetTransform().Forward() * m_Force, engine::EForceMode::Impulse);
}

void NoiseMakingItem::MakeNoise() {
    if (m_Sounds.Clips.empty()) return;
    GameplayDirector* director = GetGameplayDirector();
    // A noise at 10 s with a delay of 2 s blocks the next until 12 s; at 12 s exactly it passes.
    // The time starts at 0, so the first noise need not wait.
    if (engine::Time::SceneTime() < m_NextActivationTime || !director || !director->IsGameRunning()) return;
    SceneUtils::TryPlayOneShot(GetObject()->GetComponent<engine::AudioSource>(), m_Sounds.GetRandomClip());
    m_NextActivationTime = engine::Time::SceneTime() + m_ReactivationDelay;
    Messages::Send(MessageID::Noise::Appeared, this);
}
