/*
 * Switches a sensor on and off through its hooks and sweeps a sphere for the nearest collider.
 */
#include "ai/ComponentSensor.h"

#include "core/RaycastUtils.h"
#include "engine/physics/Physics.h"

void ComponentSensor::SetIsActive(bool active) {
    // Set before the hook runs, so the hook sees the new state. Repeating the same value calls the
    // hook again.
    m_IsActive = active;
    if (active) {
        OnActivate();
    } else {
        OnDeactivate();
    }
}

engine::Collider* ComponentSensor::CastNearest(const engine::Vector3& origin, float radius,
                                               const engine::Vector3& direction, float maxDistance, uint32_t layerMask,
                                               engine::ETriggerInteraction triggers) {
    // Each cast overwrites the shared buffer; only the first count entries belong to this one.
    int count = engine::Physics::SphereCastAll(origin, radius, direction, maxDistance, m_Hits.data(), HIT_BUFFER_SIZE,
                                               layerMask, triggers);
    return RaycastUtils::GetFirstHitInfo(m_Hits, count).Collider;
}
