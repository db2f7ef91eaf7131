/*
 * Keeps the player's state on top of Agent: the camera rig, crouching, hiding, pickups and being
 * caught. Initialization finds the sibling components and copies the wish list; the camera is
 * attached at spawn, and until then requests to move or zoom it do nothing. Each update then
 * compares headroom and the crouching zone with the current stance. Hiding and catching share the
 * hidden flag and the current hiding place, which also decide where others aim and whether the
 * player counts as moving. The forced look and the zoom run as tasks across frames, and a running
 * one is stopped before its successor starts.
 */
#include "player/Player.h"

#include <algorithm>
#include <limits>

#include "audio/AudioManager.h"
#include "core/AgentSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/MoneyManager.h"
#include "player/ComponentPlayerController.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/IEnterableObject.h"
#include "player/IHidingPlace.h"
#include "world/InteractiveObject.h"
#include "world/Pickup.h"
#include "world/TeleportPoint.h"

REGISTER_COMPONENT(Player);

namespace {
// Drops the height, so directions are compared on the ground plane and a turn built from them
// changes heading without tilting the player.
engine::Vector3 Flat(const engine::Vector3& v) {
    return engine::Vector3(v.x, 0.0f, v.z);
}
} // namespace

void Player::Fields(engine::FieldVisitor& v) {
    Agent::Fields(v);
    Field(v, "TargetPositionLow", m_TargetPositionLow);
    Field(v, "HurtSounds", m_HurtSounds);
    Field(v, "MeleeSounds", m_MeleeSounds);
    Field(v, "ParalyseEffect", m_ParalyseEffectTemplate);
    Field(v, "StandCheckLayerMask", m_StandCheckLayerMask);
}

void Player::OnInitialize() {
    engine::SceneObject* object = GetObject();
    m_Collider = object->GetComponent<engine::Collider>();
    m_Capsule = object->GetComponent<engine::CharacterController>();
    m_PlayerController = object->GetComponent<ComponentPlayerController>();
    if (engine::SceneObject* holder = object->FindDescendant("CameraHolder", true))
        m_CameraHolder = &holder->GetTransform();
    // The wishes are copied, so fulfilling one here leaves the director's list as it was. They are
    // appended, so a second run would list each wish twice.
    if (GameplayDirector* director = GetGameplayDirector()) {
        for (const Wish& wish : director->Wishlist())
            m_WishList.push_back(wish);
    }
}

void Player::OnInitialized() {
    Messages::Send(MessageID::Player::Initialized, this);
}

void Player::AssignCamera() {
    // Later spawns keep the camera they already have; without this check the default field of view
    // could be recorded again in the middle of a zoom.
    if (m_Camera) return;
    m_Camera = engine::Camera::Main();
    if (!m_Camera || !m_CameraHolder) return;
    engine::SceneObject* object = m_Camera->GetObject();
    object->GetTransform().SetParent(m_CameraHolder, false);
    object->SetActive(true);
    object->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    object->GetTransform().SetRotation(m_CameraHolder->Rotation());
    m_DefaultFOV = m_Camera->FieldOfView();
}

void Player::OnSpawn(AgentSpawnPoint* /*spawnPoint*/) {
    AssignCamera();
    m_IsParalyzed = false;
    ReleaseParalyseEffect();
}

void Player::OnRespawn(SpawnPoint* spawnPoint) {
    Agent::OnRespawn(spawnPoint);
    // A turn begun by the last catch would otherwise go on rotating the player at the new spawn
    // point.
    StopTask(m_ForceLookTask);
    m_IsParalyzed = false;
    ReleaseParalyseEffect();
}

// Clearing the pointer after the deactivation makes a second call harmless, which matters because
// both spawning and respawning come through here.
void Player::ReleaseParalyseEffect() {
    if (!m_ParalyseEffect) return;
    m_ParalyseEffect->Deactivate();
    m_ParalyseEffect = nullptr;
}

void Player::OnUpdate() {
    Agent::OnUpdate();
    UpdateCrouchState();
}

void Player::UpdateCrouchState() {
    // While hidden, the stance stays frozen and m_CanStand keeps its last result.
    if (m_IsHidden || !m_Capsule) return;
    // As high as the player would stand: from the feet, a crouched height's ray would pass under any ceiling that
    // is above the crouched head.
    float reach = m_IsCrouching ? m_Capsule->Height() / CROUCH_FACTOR : m_Capsule->Height();
    engine::RaycastHit hit;
    // The ray starts 0.05 above the feet to clear the floor, and is shortened by the same amount
    // so that it ends exactly at standing height. For a crouched capsule of 0.9, reach is 1.8 and
    // the ray is 1.75 long.
    m_CanStand =
        !engine::Physics::Raycast(Position() + engine::Vector3(0.0f, 0.05f, 0.0f), engine::Math::UP, hit, reach - 0.05f,
                                  uint32_t(m_StandCheckLayerMask), engine::ETriggerInteraction::Ignore);
    // Crouch() is a toggle, so each branch must first check the present stance. Leaving the zone
    // under a low ceiling keeps the player down until an update finds headroom; a crouch begun
    // outside a zone ends the same way.
    if (m_IsInCrouchingZone && !m_IsCrouching) {
        Crouch();
    } else if (!m_IsInCrouchingZone && m_IsCrouching && m_CanStand) {
        Crouch();
    }
}

// Switches stance by scaling the current values: 0.5 going down, 2 coming up, so a 1.8 capsule
// becomes 0.9 and then 1.8 again. It doesn't test for headroom; a caller that makes the player
// stand must look at CanStand() first.
void Player::Crouch() {
    m_IsCrouching = !m_IsCrouching;
    float factor = m_IsCrouching ? CROUCH_FACTOR : 1.0f / CROUCH_FACTOR;
    if (m_Capsule) {
        // The feet stay where they are.
        m_Capsule->SetHeight(m_Capsule->Height() * factor);
        engine::Vector3 centre = m_Capsule->Center();
        m_Capsule->SetCenter(engine::Vector3(centre.x, m_Capsule->Height() * 0.5f, centre.z));
    }
    if (m_CameraHolder) {
        engine::Vector3 p = m_CameraHolder->LocalPosition();
        m_CameraHolder->SetLocalPosition(engine::Vector3(p.x, p.y * factor, p.z));
    }
    // Guards aim lower at a crouching player, so low cover hides it.
    if (engine::SceneObject* aim = RaycastTarget()) {
        engine::Vector3 p = aim->GetTransform().LocalPosition();
        aim->GetTransform().SetLocalPosition(engine::Vector3(p.x, p.y * factor, p.z));
    }
    if (GameplayDirector* director = GetGameplayDirector(); director && director->GetAudioManager())
        director->GetAudioManager()->EnableBackgroundShaft(m_IsCrouching);
}

bool Player::IsMoving() const {
    // A hiding place that forbids movement overrides whatever velocity the capsule still reports.
    if (m_IsHidden && m_CurrentHidingPlace && !m_CurrentHidingPlace->CanMove()) return false;
    return m_Capsule && engine::Math::Magnitude(m_Capsule->Velocity()) > 0.0f;
}

// The low target applies only while the player is actually hidden in a box. Once the hiding place
// is invalidated, the agent's usual target is used again, even if the player is still inside.
engine::Vector3 Player::GetTargetPosition() const {
    if (m_IsHidden && m_CurrentHidingPlace && m_CurrentHidingPlace->IsHidingBox() && m_TargetPositionLow)
        return m_TargetPositionLow->GetTransform().Position();
    return Agent::GetTargetPosition();
}

// Refusals come first: until Take() succeeds, neither the inventory nor the wish list has changed,
// so a false result leaves them intact.
bool Player::TakeItem(Pickup* pickup) {
    const ItemSettings* item = pickup ? pickup->Settings() : nullptr;
    if (!item) return false;
    for (const std::string& required : item->RequiredItems) {
        if (!HasInventoryItem(required)) return false;
    }
    // A glass case, a locked cabinet: the object in the way must be finished first.
    if (GameplayDirector* director = GetGameplayDirector()) {
        for (const InteractiveObject* object : director->InteractiveObjects()) {
            if (object->IsBlockingItem(item)) return false;
        }
    }
    if (!pickup->Take(this)) return false;
    const AgentSettings* settings = Settings();
    // Binding the reference to the temporary string keeps that string alive to the end of the
    // function, so the case without settings is valid and simply reads as empty.
    const std::string& melee = settings ? settings->MeleeWeaponID : std::string();
    if (!melee.empty() &&
        std::find(item->RequiredItems.begin(), item->RequiredItems.end(), melee) != item->RequiredItems.end()) {
        if (const engine::AudioClip* clip = m_MeleeSounds.GetRandomClip(); clip && Audio()) Audio()->PlayOneShot(clip);
        if (m_PlayerController) m_PlayerController->AttackMelee();
    }
    if (item->IsHeavyObject) {
        if (m_PlayerController) m_PlayerController->PlayPickukHeavyObjectAnimation();
        if (const engine::AudioClip* clip = m_HurtSounds.GetRandomClip(); clip && Audio()) Audio()->PlayOneShot(clip);
    }
    // Tools end here: they go into the inventory and are announced by InventoryItemTaken, without
    // money, wish list changes or the Collected message.
    if (const auto* tool = dynamic_cast<const InventoryItemSettings*>(item)) {
        PickupInventoryItem(tool);
        return true;
    }
    if (GameplayDirector* director = GetGameplayDirector(); director && director->GetMoneyManager())
        director->GetMoneyManager()->PlaceMoneyFor(pickup);
    // Wishes are matched by ID, not by pointer, so all entries for the same item go at once.
    std::erase_if(m_WishList, [item](const Wish& wish) { return wish.Item && wish.Item->ID() == item->ID(); });
    ++m_WishesFulfilled;
    Messages::Send(MessageID::Pickup::Collected, this, pickup);
    return true;
}

// Stores the pointer without owning it, so the settings must outlive their stay in the inventory.
// Duplicates are kept and counted separately.
bool Player::PickupInventoryItem(const InventoryItemSettings* item) {
    if (!item) return false;
    m_Inventory.push_back(item);
    Messages::Send(MessageID::Player::InventoryItemTaken, this, item);
    return true;
}

// Removes one copy per call: with two of the same tool, the count drops from 2 to 1. An unknown ID
// changes nothing and sends no message.
void Player::RemoveFromInventory(std::string_view itemID) {
    auto it = std::find_if(m_Inventory.begin(), m_Inventory.end(),
                           [itemID](const InventoryItemSettings* item) { return item->ID() == itemID; });
    if (it == m_Inventory.end()) return;
    // The pointer is read before erase(), which invalidates the iterator, because the message
    // still needs it.
    const InventoryItemSettings* item = *it;
    m_Inventory.erase(it);
    Messages::Send(MessageID::Player::InventoryItemRemoved, this, item);
}

int Player::GetInventoryItemCount(std::string_view itemID) const {
    return int(std::count_if(m_Inventory.begin(), m_Inventory.end(),
                             [itemID](const InventoryItemSettings* item) { return item->ID() == itemID; }));
}

void Player::Catch(Agent* attacker) {
    if (m_InObject) m_InObject->Exit(this);
    m_IsParalyzed = true;
    GameplayDirector* director = GetGameplayDirector();
    EffectManager* effects = director ? director->GetEffectManager() : nullptr;
    if (m_ParalyseEffectTemplate && effects && m_CameraHolder) {
        m_ParalyseEffect = effects->GetEffect(m_ParalyseEffectTemplate);
        if (m_ParalyseEffect)
            m_ParalyseEffect->Activate(m_CameraHolder->Position() - engine::Vector3(0.0f, 0.5f, 0.0f));
    }
    if (attacker) {
        StopTask(m_ForceLookTask);
        // The direction is taken once, at the catch, so the turn doesn't follow an attacker who
        // moves afterwards.
        m_ForceLookTask = StartTask(ForceLook(attacker->Position() - Position()));
    }
    if (m_CurrentHidingPlace) LeaveHidingPlace(m_CurrentHidingPlace);
    // Sent last, so listeners find the player already paralysed and out of the hiding place.
    Messages::Send(MessageID::Player::Catched, this, attacker);
}

engine::Task Player::ForceLook(engine::Vector3 direction) {
    engine::Vector3 target = Flat(direction);
    // Straight above or at the player there is nothing to turn to.
    if (engine::Math::SqrMagnitude(target) < 1e-8f) co_return;
    // Starting at the largest float makes the loop run at least once. With a guard 90 degrees to
    // the side, the turn covers about 80 degrees at 200 per second, some 0.4 s, and stops within
    // the 10 degree tolerance.
    float remaining = std::numeric_limits<float>::max();
    while (remaining > FORCE_LOOK_DONE_ANGLE) {
        engine::Transform& t = GetTransform();
        engine::Quaternion from = engine::Math::LookRotation(Flat(t.Forward()), engine::Math::UP, t.Rotation());
        engine::Quaternion to = engine::Math::LookRotation(target);
        t.SetRotation(engine::Math::RotateTowards(from, to, FORCE_LOOK_SPEED * engine::Time::DeltaTime()));
        remaining = engine::Math::Angle(Flat(t.Forward()), target);
        co_await engine::NextFrame();
    }
}

void Player::UseHidingPlace(IHidingPlace* place) {
    if (!place) return;
    // The place is recorded before Use() but the player counts as hidden only after it, so code
    // run by Use() sees the place with the old hidden state.
    m_CurrentHidingPlace = place;
    place->Use();
    m_IsHidden = true;
    if (place->IsHidingBox() && m_Capsule) m_Capsule->SetRadius(0.5f);
    // A hiding place may also be an enterable object; then it becomes the one that Catch() exits.
    if (auto* enterable = dynamic_cast<IEnterableObject*>(place)) m_InObject = enterable;
}

void Player::LeaveHidingPlace(IHidingPlace* place) {
    if (!place) return;
    // Mirrors UseHidingPlace(): the hidden flag drops before Leave() runs, while the current place
    // is cleared only at the end.
    m_IsHidden = false;
    place->Leave();
    if (place->IsHidingBox() && m_Capsule) m_Capsule->SetRadius(0.25f);
    if (dynamic_cast<IEnterableObject*>(place)) m_InObject = nullptr;
    m_CurrentHidingPlace = nullptr;
}

void Player::InvalidateHidingPlace(Agent* /*enemy*/, bool forceLeave) {
    if (forceLeave) {
        LeaveHidingPlace(m_CurrentHidingPlace);
    } else {
        // The place stays current though the player is now visible, so a later catch or forced
        // exit can still leave it properly.
        m_IsHidden = false;
    }
}

void Player::ExitObject(IEnterableObject* object) {
    // A late exit from an earlier object must not clear the one entered since.
    if (m_InObject == object) m_InObject = nullptr;
}

void Player::SetCameraParent(engine::Transform* parent, float fov) {
    if (!m_Camera || !parent) return;
    engine::Transform& t = m_Camera->GetObject()->GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(engine::Vector3(0.0f));
    t.SetRotation(parent->Rotation());
    // Zero or less means keep the present field of view; ReturnCamera() relies on this and then
    // blends to the default itself.
    if (fov > 0.0f) SetCameraFOV(fov);
}

void Player::ReturnCamera() {
    SetCameraParent(m_CameraHolder, 0.0f);
    SetCameraFOV(m_DefaultFOV);
}

void Player::SetCameraFOV(float toFOV) {
    if (!m_Camera || m_Camera->FieldOfView() == std::clamp(toFOV, engine::Camera::MIN_FOV, engine::Camera::MAX_FOV))
        return;
    // Two blends with different targets would pull the camera back and forth each frame, so the
    // old one ends first.
    StopTask(m_FOVTask);
    m_FOVTask = StartTask(BlendFOV(toFOV));
}

engine::Task Player::BlendFOV(float toFOV) {
    // The camera shows 1..179 degrees; a blend toward anything beyond would never end.
    float target = std::clamp(toFOV, engine::Camera::MIN_FOV, engine::Camera::MAX_FOV);
    // The exact comparison can end the loop because MoveTowards stops on the target instead of
    // passing it. From 60 to 90 degrees at 150 per second takes about 0.2 s.
    while (m_Camera->FieldOfView() != target) {
        m_Camera->SetFieldOfView(
            engine::Math::MoveTowards(m_Camera->FieldOfView(), target, FOV_BLEND_SPEED * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
}

void Player::TeleportTo(TeleportPoint* point) {
    if (!point) return;
    // The view jumps to its widest and then narrows after the move. This must precede
    // SetCameraFOV(), which returns at once if the camera already has the wanted angle: from 179
    // down to 60 takes about 0.8 s.
    if (m_Camera) m_Camera->SetFieldOfView(TELEPORT_FOV);
    SetPositionAndRotation(point->Position(), point->Forward());
    bool inBox = m_IsHidden && m_CurrentHidingPlace && m_CurrentHidingPlace->IsHidingBox();
    SetCameraFOV(inBox && m_CurrentHidingPlace->FieldOfView() > 0.0f ? m_CurrentHidingPlace->FieldOfView()
                                                                     : m_DefaultFOV);
}
