/*
 * Finds a reachable spot ahead of the owner and puts the decoy's world object there. The same
 * search decides whether the ability can be used and, on activation, where the object goes.
 */
#include "player/AbilityDecoy.h"

#include "ai/Agent.h"
#include "ai/NavMeshUtils.h"
#include "core/LayerMasks.h"
#include "core/RaycastUtils.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "player/AbilityObjectDecoy.h"

namespace {
constexpr uint32_t PLACE_LAYERS = LayerMasks::Default | LayerMasks::Interaction;
constexpr int ALL_AREAS = -1;
} // namespace

AbilityDecoy::AbilityDecoy(const AbilitySettings* settings, Agent* owner, AbilityObjectDecoy* object)
    : Ability(settings, owner), m_AbilityObject(object) {}

bool AbilityDecoy::GetPlacePosition(engine::Vector3& position) const {
    const engine::Vector3 origin = Owner()->Position();
    const engine::Vector3 forward = Owner()->Forward();
    int count = engine::Physics::SphereCastAll(origin + engine::Math::UP * CAST_HEIGHT, CAST_RADIUS, forward,
                                               CAST_DISTANCE, m_Hits.data(), HIT_BUFFER_SIZE, PLACE_LAYERS,
                                               engine::ETriggerInteraction::Ignore);
    // With nothing hit, the navmesh is searched around a point 2 m ahead. Otherwise the first hit
    // is the centre, with a wider 3 m search, because that point lies on the obstacle.
    if (count <= 0) {
        const engine::Vector3 candidate = origin + engine::Math::Normalize(forward) * OPEN_DISTANCE;
        return NavMeshUtils::GetSafeNavmeshPosition(origin, candidate, ALL_AREAS, position, OPEN_SEARCH_RADIUS);
    }
    const engine::RaycastHit hit = RaycastUtils::GetFirstHitInfo(m_Hits, count);
    return NavMeshUtils::GetSafeNavmeshPosition(origin, hit.Point, ALL_AREAS, position, WALL_SEARCH_RADIUS);
}

bool AbilityDecoy::CanActivate() const {
    engine::Vector3 position;
    // The cheap tests come first, so the physics cast runs only for an unlocked, cooled-down
    // ability that has an object.
    return Ability::CanActivate() && m_AbilityObject && GetPlacePosition(position);
}

void AbilityDecoy::OnActivate() {
    engine::Vector3 position;
    if (!m_AbilityObject || !GetPlacePosition(position)) return;
    engine::Transform& t = m_AbilityObject->GetTransform();
    t.SetPosition(position);
    engine::Vector3 forward = Owner()->Forward();
    // Only the heading counts, so the decoy stands upright. A forward pointing straight up or down
    // leaves no heading, and the object then keeps its rotation.
    forward.y = 0.0f;
    if (engine::Math::SqrMagnitude(forward) > 1e-8f) t.SetRotation(engine::Math::LookRotation(forward));
    m_AbilityObject->Activate();
}

void AbilityDecoy::OnDeactivate() {
    if (m_AbilityObject) m_AbilityObject->Deactivate();
}
