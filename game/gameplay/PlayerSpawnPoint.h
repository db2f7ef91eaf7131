#pragma once
// Where the player starts, for the attempts in its range.
#include "core/IntRange.h"
#include "gameplay/AgentSpawnPoint.h"

class PlayerSpawnPoint : public AgentSpawnPoint {
public:
    const IntRange& Attempt() const { return m_Attempt; }
    void Fields(engine::FieldVisitor& v) override;

private:
    IntRange m_Attempt{1, 100};
};
