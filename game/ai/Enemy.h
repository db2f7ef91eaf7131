#pragma once
// A guard robot: an agent with its AI tuning, senses, memory of what it perceived, a blackboard, its state machine
// and an alert that counts down.
#include <memory>

#include "ai/Agent.h"
#include "ai/IAIEntity.h"

class AIStateMachine;

class Enemy : public Agent, public IAIEntity {
public:
    Enemy();
    ~Enemy() override;

    AIStateMachine* StateMachine() const { return m_StateMachine; }
    bool IsPursuit() const;

    AIConfig* GetAIConfig() const override { return m_AIConfig; }
    ComponentSensors* Sensors() const override { return m_Sensors; }
    Agent* Owner() override { return this; }
    FactsManager* Facts() const override { return m_FactManager.get(); }
    TargetsManager* Targets() const override { return m_TargetsManager.get(); }
    Blackboard* GetBlackboard() const override { return m_Blackboard.get(); }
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
    std::unique_ptr<FactsManager> m_FactManager;
    std::unique_ptr<TargetsManager> m_TargetsManager;
    std::unique_ptr<Blackboard> m_Blackboard;
    AIStateMachine* m_StateMachine = nullptr;
    float m_AlertDuration = 0.0f; // s of alert left
};
