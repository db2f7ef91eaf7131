#pragma once
// A spawn point for an agent, naming the "Agent" record of what stands there.
#include <string>

#include "gameplay/SpawnPoint.h"

class AgentSpawnPoint : public SpawnPoint {
public:
    const std::string& AgentID() const { return m_AgentID; }
    void Fields(engine::FieldVisitor& v) override;

private:
    std::string m_AgentID; // "Agent.PatrolRobot"
};
