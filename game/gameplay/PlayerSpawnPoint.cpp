/*
 * Registers the component and exposes the attempt range, initially 1 to 100, after the
 * AgentSpawnPoint fields.
 */
#include "gameplay/PlayerSpawnPoint.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(PlayerSpawnPoint);

void PlayerSpawnPoint::Fields(engine::FieldVisitor& v) {
    AgentSpawnPoint::Fields(v);
    Field(v, "Attempt", m_Attempt);
}
