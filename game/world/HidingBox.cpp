/*
 * A box the player wears to hide: Use hangs it and the camera on the player, Leave puts it down
 * where the player stands. m_IsPlayerInside marks the time it is worn. m_IsPlayerCollisionIgnored
 * marks the time after that, when OnUpdate waits for the player to walk clear before making the
 * box solid again. Entering and leaving the trigger only announces the box through messages and
 * sets m_Player for CanUse.
 */
#include "world/HidingBox.h"

#include <vector>

#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SceneUtils.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "player/Player.h"

REGISTER_COMPONENT(HidingBox);

namespace {
constexpr std::string_view IDLE = "Idle";
constexpr std::string_view SPEED = "Speed";
} // namespace

void HidingBox::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "CameraHolder", m_CameraHolder);
    Field(v, "UsingState", m_UsingState);
    Field(v, "PlacedState", m_PlacedState);
    Field(v, "FOV", m_FOV);
    Field(v, "VerticalLookMax", m_VerticalLookMax);
    Field(v, "Sound", m_Sound);
    Field(v, "HighlightEffect", m_HighlightEffect);
    Field(v, "EffectRange", m_EffectRange);
}

engine::Transform* HidingBox::CameraHolder() const {
    return m_CameraHolder ? &m_CameraHolder->GetTransform() : nullptr;
}

void HidingBox::OnInitialize() {
    // Leave hangs the box back under this parent.
    m_ParentOrg = GetTransform().Parent();
    m_Animator = GetObject()->GetComponent<engine::Animator>();
    std::vector<engine::BoxCollider*> boxes;
    GetObject()->GetComponents(boxes);
    for (engine::BoxCollider* box : boxes) {
        // The trigger only senses the player; the first solid box is the one whose collision is
        // switched.
        if (box->IsTrigger()) continue;
        m_PhysicsCollider = box;
        break;
    }
    ShowPlaced(true);
}

bool HidingBox::CanUse() const {
    return m_Player && !m_Player->IsCrouching();
}

void HidingBox::OnPlayerEnter(Player* /*player*/) {
    m_Player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    // A crouching player gets no AreaEnter, yet OnPlayerExit sends AreaLeave regardless, so
    // receivers must cope with a leave that had no enter.
    if (m_Player && !m_Player->IsCrouching()) Messages::Send(MessageID::HidingPlace::AreaEnter, this);
}

void HidingBox::OnPlayerExit(Player* /*player*/) {
    Messages::Send(MessageID::HidingPlace::AreaLeave, this);
    m_Player = nullptr;
}

void HidingBox::Use() {
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    if (!player || player->IsCrouching()) return;
    // The box may be picked up again before the player was clear of it. Left set, the flag would
    // let OnUpdate turn collision back on while the box is worn.
    m_IsPlayerCollisionIgnored = false;
    m_IsPlayerInside = true;
    // The worn box never pushes the capsule that carries it; after the drop it stays so until the player is clear.
    if (player->GetCollider() && m_PhysicsCollider)
        engine::Physics::IgnoreCollision(*player->GetCollider(), *m_PhysicsCollider, true);
    player->SetCameraParent(CameraHolder(), m_FOV);
    engine::Transform& t = GetTransform();
    t.SetParent(&player->GetTransform(), true);
    t.SetRotation(player->GetTransform().Rotation());
    // Over the player's feet, wherever the capsule's pivot is.
    float feet = 0.0f;
    // A capsule with centre 0.9 and height 1.8 gives 0, one with centre 0 and height 2 gives -1.
    // Without a capsule the box sits at the player's pivot.
    if (engine::CharacterController* capsule = player->CharacterCapsule())
        feet = capsule->Center().y - 0.5f * capsule->Height();
    t.SetLocalPosition(engine::Vector3(0.0f, feet, 0.0f));
    ShowPlaced(false);
    if (m_Animator) m_Animator->SetBool(IDLE, true);
    Frontend* gui = engine::World::Instance().FindComponent<Frontend>();
    // The GUI's audio source is preferred, and the box's own is the fallback.
    engine::AudioSource* source =
        gui && gui->GetAudioSource() ? gui->GetAudioSource() : GetObject()->GetComponent<engine::AudioSource>();
    SceneUtils::TryPlayOneShot(source, m_Sound);
    Messages::Send(MessageID::HidingPlace::PlayerEnter, this);
}

void HidingBox::Leave() {
    // Leaving works crouched too: a catch takes the player out wherever it is, and a box left on a player that
    // no longer counts as hidden would stay stuck to it.
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    // A second call does nothing, so the camera is returned and PlayerLeave sent once for each
    // use.
    if (!player || !m_IsPlayerInside) return;
    m_IsPlayerInside = false;
    player->ReturnCamera();
    // Keeps the world pose, so the box stays where the player took it off.
    GetTransform().SetParent(m_ParentOrg, true);
    Messages::Send(MessageID::HidingPlace::PlayerLeave, this);
    if (m_Animator) m_Animator->SetBool(IDLE, false);
    ShowPlaced(true);
    // The player stands inside the dropped box: it walks out through it first.
    if (player->GetCollider() && m_PhysicsCollider) {
        engine::Physics::IgnoreCollision(*player->GetCollider(), *m_PhysicsCollider, true);
        // Hands over to OnUpdate, which ends the exemption.
        m_IsPlayerCollisionIgnored = true;
    }
}

// Goes through the player rather than straight to Leave, so the player has its part in the
// leaving.
void HidingBox::Exit(Player* player) {
    if (player) player->LeaveHidingPlace(this);
}

// Shows one of the two looks and hides the other; either may be unset.
void HidingBox::ShowPlaced(bool placed) {
    if (m_PlacedState) m_PlacedState->SetActive(placed);
    if (m_UsingState) m_UsingState->SetActive(!placed);
}

void HidingBox::OnUpdate() {
    UpdateHighlight(engine::Time::DeltaTime());
    if (!m_IsPlayerCollisionIgnored) return;
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    // The flag stays set, so the test is tried again next frame.
    if (!player || !player->GetCollider() || !m_PhysicsCollider) return;
    // The full width is used, not half: a square box's corner lies only about 0.71 of its width
    // from the centre, so the player is past the corners too. A box 0.8 m wide and a radius of 0.3
    // m give 1.1 m plus CLEARANCE.
    float width = m_PhysicsCollider->Size().x * GetTransform().LossyScale().x;
    float radius = player->CharacterCapsule() ? player->CharacterCapsule()->Radius() : 0.0f;
    if (engine::Math::Distance(player->Position(), Position()) < width + radius + CLEARANCE) return;
    engine::Physics::IgnoreCollision(*player->GetCollider(), *m_PhysicsCollider, false);
    m_IsPlayerCollisionIgnored = false;
}

// While worn, the box is animated by the speed of the capsule carrying it.
void HidingBox::OnLateUpdate() {
    if (!m_IsPlayerInside || !m_Animator) return;
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    if (player && player->CharacterCapsule())
        m_Animator->SetFloat(SPEED, engine::Math::Magnitude(player->CharacterCapsule()->Velocity()));
}

// A worn box is never highlighted. Otherwise the player's distance is tested only when CheckDue
// says so, not on every frame.
void HidingBox::UpdateHighlight(float dt) {
    if (m_IsPlayerInside) {
        m_Highlight.Stop();
        return;
    }
    if (!m_Highlight.CheckDue(dt, EFFECT_CHECK_TIME)) return;
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    // A range of zero or less means this box starts no highlight.
    if (m_EffectRange <= 0.0f || !player) return;
    if (Highlight::IsPlayerNear(*player, Position(), m_EffectRange)) {
        // The effect sits at its own marker if one is set, otherwise at the box.
        engine::Vector3 at =
            m_HighlightEffect.Position ? m_HighlightEffect.Position->GetTransform().Position() : Position();
        m_Highlight.Start(GetGameplayDirector(), m_HighlightEffect.Effect, at, GetObject());
    } else {
        m_Highlight.Stop();
    }
}
