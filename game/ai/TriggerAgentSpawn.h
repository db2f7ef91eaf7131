#pragma once
// A spot that calls one more guard into the level the first time the player walks in.
#include "world/Trigger.h"

class EnemySpawnPoint;

class TriggerAgentSpawn : public Trigger {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnPlayerEnter(Player* player) override;

private:
    EnemySpawnPoint* m_SpawnPoint = nullptr; // set on the level
};
