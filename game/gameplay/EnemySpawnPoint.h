#pragma once
// Where a guard robot stands at the start of a game (or appears when a trigger asks, for on-demand points).
#include "gameplay/AgentSpawnPoint.h"

class EnemySpawnPoint : public AgentSpawnPoint {
public:
    bool IsOnDemand() const { return m_IsOnDemand; }
    bool IsRandomPatrol() const { return m_IsRandomPatrol; }
    void Fields(engine::FieldVisitor& v) override;

private:
    bool m_IsOnDemand = false;
    bool m_IsRandomPatrol = false;
};
