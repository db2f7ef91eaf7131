/*
 * Probes a sphere around the mount's current position on update and picks a goal in local space:
 * the rest position recorded at start, the same point with z at 0, or no move at all. The mount
 * then steps toward the goal at a steady speed, so OnStart has to record both positions first.
 */
#include "player/CameraCollisionDetector.h"

#include "core/LayerMasks.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(CameraCollisionDetector);

void CameraCollisionDetector::Fields(engine::FieldVisitor& v) {
    Field(v, "Speed", m_Speed);
    Field(v, "Radius", m_Radius);
}

void CameraCollisionDetector::OnStart() {
    m_LayerMask = int(LayerMasks::Default | LayerMasks::Interaction | LayerMasks::Pickup);
    m_DefaultPosition = GetTransform().LocalPosition();
    m_MaxPosition = engine::Vector3(m_DefaultPosition.x, m_DefaultPosition.y, 0.0f);
}

void CameraCollisionDetector::OnUpdate() {
    engine::Vector3 centre = Position();
    auto touches = [&](float radius) {
        return engine::Physics::OverlapSphere(centre, radius, m_Colliders.data(), MAX_COLLIDERS, uint32_t(m_LayerMask),
                                              engine::ETriggerInteraction::Ignore) > 0;
    };
    engine::Vector3 goal;
    if (touches(m_Radius)) {
        goal = m_MaxPosition;
    } else if (touches(m_Radius * 2.0f)) {
        // With the default radius of 0.2, a nearest collider 0.3 m away lands here and the mount
        // stays where it is.
        return;
    } else {
        goal = m_DefaultPosition;
    }
    engine::Transform& t = GetTransform();
    engine::Vector3 difference = goal - t.LocalPosition();
    // Stopping within 0.1 of the goal also keeps a zero vector out of Normalize.
    if (engine::Math::Magnitude(difference) <= 0.1f) return;
    t.SetLocalPosition(t.LocalPosition() + engine::Math::Normalize(difference) * m_Speed * engine::Time::DeltaTime());
}
