/*
 * Asks the director's spawn manager for an enemy at the set spawn point when the player enters.
 */
#include "ai/TriggerAgentSpawn.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnManager.h"

REGISTER_COMPONENT(TriggerAgentSpawn);

void TriggerAgentSpawn::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "SpawnPoint", m_SpawnPoint);
}

void TriggerAgentSpawn::OnPlayerEnter(Player* /*player*/) {
    SpawnManager* spawner = GetGameplayDirector() ? GetGameplayDirector()->GetSpawnManager() : nullptr;
    if (spawner) spawner->SpawnEnemy(m_SpawnPoint);
    // Happens even when there was no spawn manager to ask, so one entry uses the trigger up either
    // way.
    GetObject()->SetActive(false);
}
