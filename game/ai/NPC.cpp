/*
 * Registers the bystander and puts it on the navmesh at its spawn point, if given.
 */
#include "ai/NPC.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AgentSpawnPoint.h"

REGISTER_COMPONENT(NPC);

void NPC::OnSpawn(AgentSpawnPoint* spawnPoint) {
    if (spawnPoint) PlaceOnNavMesh(*spawnPoint);
}
