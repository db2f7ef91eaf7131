/*
 * Finds the interactive object the player looks at and sends Enter and Leave messages about it. On
 * each scan tick OnUpdate either searches the director's objects, while none is active, or checks
 * the active one again, so a new search starts only after the old object is lost. Both ways share
 * one sight test, which measures distance from the sensor but casts from the camera.
 */
#include "ai/InteractiveObjectSensor.h"

#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/IEnterableObject.h"
#include "player/IHidingPlace.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"
#include "world/OpenableInteractiveObject.h"

REGISTER_COMPONENT(InteractiveObjectSensor);

void InteractiveObjectSensor::Fields(engine::FieldVisitor& v) {
    Field(v, "ScanInterval", m_ScanInterval);
    Field(v, "RaycastRadius", m_RaycastRadius);
}

void InteractiveObjectSensor::OnSpawn(Agent* agent) {
    m_Player = dynamic_cast<Player*>(agent);
    if (!m_Player)
        engine::Log::Error("InteractiveObjectSensor::OnSpawn: the owner is not the player; it scans nothing");
    const InteractiveObjectSettings& settings = SettingsManager::Instance().GameSettings().InteractiveObjects;
    m_InteractiveDistance = settings.InteractiveDistance;
    m_ScanDistance = settings.ScanDistance;
    // Default colliders take part in the cast, so one standing in front is hit first and blocks
    // the object.
    m_LayerMask = engine::Layers::Mask({"Interaction", "Default"});
}

void InteractiveObjectSensor::OnUpdate(float deltaTime) {
    // The frame that uses up the wait does not scan: 0.15 s at 0.1 s a frame goes to 0.05, then
    // -0.05, and the third update scans.
    if (m_NextScanTime > 0.0f) {
        m_NextScanTime -= deltaTime;
        return;
    }
    m_NextScanTime = m_ScanInterval;
    // Scan and CheckActive use the player unchecked and rely on this test.
    if (!m_Player || !m_Player->GetGameplayDirector()) return;
    if (!m_ActiveInteraction) {
        Scan();
    } else {
        CheckActive();
    }
}

void InteractiveObjectSensor::Scan() {
    // Inside a ride or a wardrobe the view is not the player's own; under the box it still is.
    if (IEnterableObject* inside = m_Player->InObject()) {
        auto* place = dynamic_cast<IHidingPlace*>(inside);
        if (!place || !place->IsHidingBox()) return;
    }
    for (InteractiveObject* object : m_Player->GetGameplayDirector()->InteractiveObjects()) {
        if (!object->ShowInteraction()) continue;
        // From hiding, only openable objects can be picked.
        if (m_Player->IsHidden() && !dynamic_cast<OpenableInteractiveObject*>(object)) continue;
        // A later match takes over from an earlier one.
        if (IsInSight(object)) SetActive(object);
    }
}

void InteractiveObjectSensor::CheckActive() {
    if (IsInSight(m_ActiveInteraction)) return;
    InteractiveObject* lost = m_ActiveInteraction;
    // Cleared before the message, so ActiveInteraction() already gives none when Leave is handled.
    m_ActiveInteraction = nullptr;
    Messages::Send(MessageID::InteractiveObject::Leave, lost, m_Player);
}

bool InteractiveObjectSensor::IsInSight(InteractiveObject* object) {
    engine::Camera* camera = m_Player->GetCamera();
    if (!camera) return false;
    engine::Transform& view = camera->GetObject()->GetTransform();
    engine::Vector3 forward = view.Forward();
    engine::Vector3 v = object->ScanPosition() - GetTransform().Position();
    // An object that names 0 falls back to the settings: with a setting of 3, an object at 0 is
    // reached from 3 m, one at 1.5 from 1.5 m.
    float reach = object->ScanDistance() > 0.0f ? object->ScanDistance() : m_ScanDistance;
    if (engine::Math::Magnitude(v) > reach || engine::Math::Dot(forward, v) < 0.0f) return false;
    engine::Collider* hit = CastNearest(view.Position(), m_RaycastRadius, forward, reach, m_LayerMask,
                                        object->IsTriggerActivation() ? engine::ETriggerInteraction::Collide
                                                                      : engine::ETriggerInteraction::Ignore);
    if (!hit) return false;
    engine::SceneObject* owner = hit->GetObject();
    InteractiveObject* found = owner->GetComponent<InteractiveObject>();
    // The collider may sit on a child of the object, so one level up is searched too.
    if (!found && owner->Parent()) found = owner->Parent()->GetComponent<InteractiveObject>();
    return found == object;
}

void InteractiveObjectSensor::SetActive(InteractiveObject* object) {
    if (m_ActiveInteraction == object) return;
    m_ActiveInteraction = object;
    Messages::Send(MessageID::InteractiveObject::Enter, object, m_Player);
}
