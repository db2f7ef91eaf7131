#pragma once
// A bystander: an agent that follows its scripted commands instead of hunting anyone.
#include "ai/Agent.h"

class NPC : public Agent {
public:
    float MaxHealth() const override { return 1.0f; }

protected:
    void OnSpawn(AgentSpawnPoint* spawnPoint) override;
};
