/*
 * Registers the guard's spawn point and adds its on-demand flag, patrol mode and route to the
 * fields that AgentSpawnPoint visits.
 */
#include "gameplay/EnemySpawnPoint.h"

#include "ai/PatrolWaypoint.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(EnemySpawnPoint);

void EnemySpawnPoint::Fields(engine::FieldVisitor& v) {
    AgentSpawnPoint::Fields(v);
    Field(v, "IsOnDemand", m_IsOnDemand);
    Field(v, "IsRandomPatrol", m_IsRandomPatrol);
    Field(v, "PatrolWaypoints", m_PatrolWaypoints);
}
