/*
 * Firing switches off collision between the player and one collider of the cannon, and OnUpdate
 * switches it back on once the player is far enough away. m_Player and the flag mark the time in
 * between.
 */
#include "world/CannonInteractiveObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "player/Player.h"

REGISTER_COMPONENT(CannonInteractiveObject);

void CannonInteractiveObject::OnInitialized() {
    AnimatedInteractiveObject::OnInitialized();
    m_PhysicsCollider = GetObject()->GetComponentInChildren<engine::Collider>(true);
}

void CannonInteractiveObject::OnInteraction(Agent* agent) {
    AnimatedInteractiveObject::OnInteraction(agent);
    auto* player = dynamic_cast<Player*>(agent);
    // Another agent gets the base class's interaction but no way through.
    if (!player || !player->GetCollider() || !m_PhysicsCollider) return;
    m_Player = player;
    engine::Physics::IgnoreCollision(*player->GetCollider(), *m_PhysicsCollider, true);
    m_IsPlayerCollisionIgnored = true;
}

void CannonInteractiveObject::OnUpdate() {
    AnimatedInteractiveObject::OnUpdate();
    if (!m_IsPlayerCollisionIgnored || !m_Player) return;
    // At 2.9 m the barrel is still passable, at 3.0 m it turns solid. Any sooner and the player
    // could be caught inside it.
    if (engine::Math::Distance(m_Player->Position(), GetTransform().Position()) < PASS_DISTANCE) return;
    if (m_Player->GetCollider() && m_PhysicsCollider)
        engine::Physics::IgnoreCollision(*m_Player->GetCollider(), *m_PhysicsCollider, false);
    m_IsPlayerCollisionIgnored = false;
    m_Player = nullptr;
}
