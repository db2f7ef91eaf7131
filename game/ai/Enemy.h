#pragma once
// Incomplete for now: its senses, memory, target and blackboard slots stay empty until guards perceive and hunt.
// A guard robot: an agent with its AI tuning, senses, memory of what it perceived, a blackboard, its state machine
// and an alert that counts down.
#include "ai/Agent.h"
#include "ai/IAIEntity.h"

class AIStateMachine;

class Enemy : public Agent, public IAIEntity {
public:
    AIStateMachine* StateMachine() const { return m_StateMachine; }
    bool IsPursuit() const;

    AIConfig* GetAIConfig() const override { return m_AIConfig; }
    ComponentSensors* Sensors() const override { return m_Sensors; }
    Agent* Owner() override { return this; }
    FactsManager* Facts() const override { return m_FactManager; }
    TargetsManager* Targets() const override { return m_TargetsManager; }
    Blackboard* GetBlackboard() const override { return m_Blackboard; }
    void SetAlert(float duration) override { m_AlertDuration = duration; }

    bool IsAlerted() const override { return m_AlertDuration > 0.0f; }
    // The speed it is set to walk at, not how fast it goes now.
    bool IsMoving() const override;
    float MaxHealth() const override;

    void OnUpdate() override;

protected:
    void OnInitialize() override;
    void OnSpawn(AgentSpawnPoint* spawnPoint) override;
    void OnRespawn(SpawnPoint* spawnPoint) override;

private:
    AIConfig* m_AIConfig = nullptr;
    ComponentSensors* m_Sensors = nullptr;
    FactsManager* m_FactManager = nullptr;
    TargetsManager* m_TargetsManager = nullptr;
    Blackboard* m_Blackboard = nullptr;
    AIStateMachine* m_StateMachine = nullptr;
    float m_AlertDuration = 0.0f; // s of alert left
};
