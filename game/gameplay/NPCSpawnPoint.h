#pragma once
// Where a bystander appears, with the script it then plays.
#include <vector>

#include "ai/AIScriptCommandData.h"
#include "gameplay/AgentSpawnPoint.h"

class NPCSpawnPoint : public AgentSpawnPoint {
public:
    const std::vector<AIScriptCommandData>& Commands() const { return m_ScriptData.Data; }
    void Fields(engine::FieldVisitor& v) override;

private:
    AIScriptDataList m_ScriptData; // set on the level
};
