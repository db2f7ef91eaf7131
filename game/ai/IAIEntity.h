#pragma once
// How the AI reaches a guard: its tuning, senses, memory, target and blackboard, and its alert.
class AIConfig;
class Agent;
class Blackboard;
class ComponentSensors;
class FactsManager;
class TargetsManager;

class IAIEntity {
public:
    virtual ~IAIEntity() = default;
    virtual AIConfig* GetAIConfig() const = 0;
    virtual ComponentSensors* Sensors() const = 0;
    virtual Agent* Owner() = 0;
    virtual FactsManager* Facts() const = 0;
    virtual TargetsManager* Targets() const = 0;
    virtual Blackboard* GetBlackboard() const = 0;
    virtual void SetAlert(float duration) = 0; // s; replaces what is left
};
