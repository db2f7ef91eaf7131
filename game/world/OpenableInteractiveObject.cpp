/*
 * Keeps the open state in one named bool, which IsOpen reads, Open and Close write and
 * OnInteraction flips, so no separate field can disagree with it. Beside that, OnInteraction may
 * switch the collider off until OnUpdate restores it by scene time. A controlled off-mesh link
 * stays deactivated while the door waits for its activation item, and OnInventoryItemTaken ends
 * that wait.
 */
#include "world/OpenableInteractiveObject.h"

#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(OpenableInteractiveObject);

void OpenableInteractiveObject::Fields(engine::FieldVisitor& v) {
    AnimatedInteractiveObject::Fields(v);
    Field(v, "DisableCollider", m_DisableCollider);
    Field(v, "IsBackward", m_IsBackward);
    Field(v, "OpenSound", m_OpenSound);
    Field(v, "CloseSound", m_CloseSound);
    Field(v, "ControlOffMeshLink", m_ControlOffMeshLink);
}

void OpenableInteractiveObject::OnInitialized() {
    AnimatedInteractiveObject::OnInitialized();
    // The leaf that swings carries the collider: on the door's own object, else the first below it.
    m_Collider = GetObject()->GetComponent<engine::Collider>();
    if (!m_Collider) m_Collider = GetObject()->GetComponentInChildren<engine::Collider>(true);
    m_OffMeshLink = GetObject()->GetComponent<engine::OffMeshLink>();
    // All three must hold; otherwise the link is left as it is and no message is awaited.
    if (m_ControlOffMeshLink && m_OffMeshLink && IsActivationRequired()) {
        m_OffMeshLink->SetActivated(false);
        m_IsWaitingForKey = true;
        Messages::Subscribe(MessageID::Player::InventoryItemTaken, this,
                            &OpenableInteractiveObject::OnInventoryItemTaken);
    }
}

void OpenableInteractiveObject::OnDeinitialized() {
    StopWaitingForKey();
}

void OpenableInteractiveObject::StopWaitingForKey() {
    // The flag lets this run twice: once the key has been taken, OnDeinitialized finds no
    // subscription left to remove.
    if (!m_IsWaitingForKey) return;
    m_IsWaitingForKey = false;
    Messages::Unsubscribe(MessageID::Player::InventoryItemTaken, this,
                          &OpenableInteractiveObject::OnInventoryItemTaken);
}

void OpenableInteractiveObject::OnInventoryItemTaken(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* item = payload.As<InventoryItemSettings>();
    // A payload of another type or an item with another ID leaves the door waiting.
    if (!item || item->ID() != ActivationItemID()) return;
    if (m_OffMeshLink) m_OffMeshLink->SetActivated(true);
    StopWaitingForKey();
}

bool OpenableInteractiveObject::IsOpen() const {
    return GetBool(Parameter());
}

void OpenableInteractiveObject::Open(bool silent) {
    SetBool(Parameter(), true);
    if (!silent) PlayOneShot(m_OpenSound);
}

void OpenableInteractiveObject::Close(bool silent) {
    SetBool(Parameter(), false);
    if (!silent) PlayOneShot(m_CloseSound);
}

void OpenableInteractiveObject::ForceOpen() {
    if (!IsOpen()) Open(false);
}

void OpenableInteractiveObject::ForceClose() {
    if (IsOpen()) Close(false);
}

void OpenableInteractiveObject::OnInteraction(Agent* /*agent*/) {
    // Used at 20 s, the collider is due back at 21 s; a second use at 20.5 s moves that to 21.5 s.
    if (m_DisableCollider && m_Collider) {
        m_Collider->SetEnabled(false);
        m_ReactivationTime = engine::Time::SceneTime() + COLLIDER_OFF_TIME;
    }
    if (IsOpen()) {
        Close(false);
    } else {
        Open(false);
    }
}

void OpenableInteractiveObject::OnUpdate() {
    AnimatedInteractiveObject::OnUpdate();
    // The test against 0 limits this to a pending return. Without it the collider would be enabled
    // on every update, even when something else had disabled it.
    if (m_ReactivationTime > 0.0f && m_ReactivationTime <= engine::Time::SceneTime()) {
        if (m_Collider) m_Collider->SetEnabled(true);
        m_ReactivationTime = 0.0f;
    }
}

// An interaction toggles, so an agent using an open door would shut it; open doors are therefore
// refused here.
bool OpenableInteractiveObject::CanBeUsedByAI(Agent* /*agent*/) {
    return IsUsableByAI() && !IsOpen();
}

void OpenableInteractiveObject::OnReset() {
    if (IsOpen()) Close(true);
}
