/*
 * Registers the component and exposes the script data after the AgentSpawnPoint fields.
 */
#include "gameplay/NPCSpawnPoint.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(NPCSpawnPoint);

void NPCSpawnPoint::Fields(engine::FieldVisitor& v) {
    AgentSpawnPoint::Fields(v);
    Field(v, "ScriptData", m_ScriptData);
}
