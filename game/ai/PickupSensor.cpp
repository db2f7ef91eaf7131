/*
 * Picks the one pickup the player can take by testing the director's pickups against the camera
 * view at intervals. While a pickup is active, a pass only checks that it is still in sight; the
 * list is searched when none is active, so losing one pickup and finding the next take two passes.
 * The Enter and Leave messages go out together with the change of the active pickup.
 */
#include "ai/PickupSensor.h"

#include "core/ItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(PickupSensor);

void PickupSensor::Fields(engine::FieldVisitor& v) {
    Field(v, "ScanInterval", m_ScanInterval);
    Field(v, "PickupDistance", m_PickupDistance);
    Field(v, "RaycastRadius", m_RaycastRadius);
}

void PickupSensor::OnSpawn(Agent* agent) {
    m_Player = dynamic_cast<Player*>(agent);
    if (!m_Player) engine::Log::Error("PickupSensor::OnSpawn: the owner is not the player; it scans nothing");
    m_LayerMask = engine::Layers::Mask({"Pickup", "Default", "Interaction"});
}

void PickupSensor::OnUpdate(float deltaTime) {
    // The frame that takes the wait to zero or below still returns, and the pass runs in the next
    // one: 0.15 s in frames of 0.06 s goes 0.09, 0.03, -0.03, then the fourth frame scans.
    if (m_NextScanTime > 0.0f) {
        m_NextScanTime -= deltaTime;
        return;
    }
    m_NextScanTime = m_ScanInterval;
    if (!m_Player) return;
    if (m_Player->IsHidden()) {
        ClearActive();
        return;
    }
    if (!m_Player->GetGameplayDirector()) return;
    if (!m_ActivePickup) {
        Scan();
    } else if (!IsInSight(m_ActivePickup)) {
        ClearActive();
    }
}

void PickupSensor::Scan() {
    for (Pickup* pickup : m_Player->GetGameplayDirector()->Pickups()) {
        // A later match takes over from an earlier one.
        if (IsInSight(pickup)) SetActive(pickup);
    }
}

bool PickupSensor::IsInSight(Pickup* pickup) {
    engine::Camera* camera = m_Player->GetCamera();
    if (!camera || !pickup) return false;
    engine::Transform& view = camera->GetObject()->GetTransform();
    engine::Vector3 forward = engine::Math::Normalize(view.Forward());
    engine::Vector3 v = pickup->Position() - view.Position();
    const ItemSettings* settings = pickup->Settings();
    float reach = settings && settings->PickupDistance > 0.0f ? settings->PickupDistance : m_PickupDistance;
    if (engine::Math::Magnitude(v) > reach || engine::Math::Dot(forward, v) < 0.0f) return false;
    engine::Collider* hit =
        CastNearest(view.Position(), m_RaycastRadius, forward, reach, m_LayerMask, engine::ETriggerInteraction::Ignore);
    // The collider may sit on a child of the pickup, so the pickup is looked up through the
    // parents; a wall or another pickup in front fails the comparison.
    return hit && hit->GetObject()->GetComponentInParent<Pickup>(true) == pickup;
}

void PickupSensor::SetActive(Pickup* pickup) {
    if (m_ActivePickup == pickup) return;
    m_ActivePickup = pickup;
    Messages::Send(MessageID::Pickup::Enter, pickup, m_Player);
}

void PickupSensor::ClearActive() {
    if (!m_ActivePickup) return;
    Pickup* lost = m_ActivePickup;
    // Cleared before the message, so a listener that asks for the active pickup finds none.
    m_ActivePickup = nullptr;
    Messages::Send(MessageID::Pickup::Leave, lost);
}
