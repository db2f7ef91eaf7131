/*
 * Exposes the agent's record name to the field visitor as AgentID.
 */
#include "gameplay/AgentSpawnPoint.h"

#include "engine/scene/FieldVisitor.h"

void AgentSpawnPoint::Fields(engine::FieldVisitor& v) {
    Field(v, "AgentID", m_AgentID);
}
