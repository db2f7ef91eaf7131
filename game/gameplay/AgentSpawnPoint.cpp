#include "gameplay/AgentSpawnPoint.h"

#include "engine/data/FieldVisitor.h"

void AgentSpawnPoint::Fields(engine::FieldVisitor& v) {
    Field(v, "AgentID", m_AgentID);
}
