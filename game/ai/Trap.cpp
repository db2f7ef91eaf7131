/*
 * Runs a pooled trap from placement to return. Spawning sets the deadline and switches the object
 * on, the update despawns it at the deadline, and a player entering the collider sets off
 * animation, messages and sound without ending the trap. Initialization must come first for the
 * animation to play, as it finds the animator.
 */
#include "ai/Trap.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "player/Player.h"

REGISTER_COMPONENT(Trap);

void Trap::Sounds::Fields(engine::FieldVisitor& v) {
    Field(v, "Spawned", Spawned);
    Field(v, "Triggered", Triggered);
    Field(v, "Despawned", Despawned);
}

void Trap::Fields(engine::FieldVisitor& v) {
    BaseBehaviour::Fields(v);
    Field(v, "Duration", m_Duration);
    Field(v, "DisarmDuration", m_DisarmDuration);
    Field(v, "Sounds", m_Sounds);
    Field(v, "TrapID", m_TrapID);
}

void Trap::Initialize(GameplayDirector* director) {
    m_Drirector = director;
    m_Animator = GetObject()->GetComponentInChildren<engine::Animator>(true);
    m_IsInitialized = true;
}

void Trap::Spawn() {
    // With the default 30 s, a trap placed at scene time 100 leaves on the first update at 130 or
    // later; being triggered does not move the deadline.
    m_EndTime = engine::Time::SceneTime() + m_Duration;
    GetObject()->SetActive(true);
    PlaySound(m_Sounds.Spawned);
}

// Goes back to the pool before telling the listener, which therefore gets a trap already switched
// off and without a victim.
void Trap::Despawn() {
    m_Player = nullptr;
    ReturnToCache();
    // The listener may drop itself while it is told.
    std::function<void(Trap*)> despawned = Despawned;
    if (despawned) despawned(this);
}

void Trap::Deactivate() {
    PlaySound(m_Sounds.Despawned);
    Despawn();
}

void Trap::ReturnToCache() {
    GetObject()->SetActive(false);
    m_Player = nullptr;
    if (m_ReturnToCache) m_ReturnToCache(this);
}

void Trap::OnUpdate() {
    if (engine::Time::SceneTime() >= m_EndTime) Despawn();
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject()->Tag() != Tags::Player) return;
    m_Player = other.GetObject()->GetComponentInParent<Player>(true);
    // A hidden player is remembered but not caught; coming out of hiding inside the trap does not set it off.
    if (!m_Player || m_Player->IsHidden()) return;
    if (m_Animator) m_Animator->SetBool("activate", true);
    Messages::Send(MessageID::Trap::Triggered, this);
    Messages::Send(MessageID::Noise::Appeared, this);
    PlaySound(m_Sounds.Triggered);
}

// The source is looked up on first use; a null clip or a missing source just stays silent.
void Trap::PlaySound(const engine::AudioClip* clip) {
    if (!m_AudioSource) m_AudioSource = GetObject()->GetComponent<engine::AudioSource>();
    if (clip && m_AudioSource) m_AudioSource->PlayOneShot(clip);
}
