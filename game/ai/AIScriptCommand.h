#pragma once
// One kind of step a bystander's script can take. A bystander holds one of each kind and reuses it for every step
// of that kind: the step's data comes in when it starts, and it runs until it says it is finished.
#include "ai/AIScriptCommandData.h"

class Agent;

class AIScriptCommand {
public:
    virtual ~AIScriptCommand() = default;

    bool IsFinished = false;
    const AIScriptCommandData* Data = nullptr;
    Agent* Owner = nullptr;

    virtual ECommandType Type() const = 0;
    void Initialize(Agent* agent);
    void Activate(const AIScriptCommandData* data);
    void Deactivate();
    void Update(float deltaTime) { OnUpdate(deltaTime); }

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // A timed step: finished once its duration has passed; never with a negative duration.
    virtual void OnUpdate(float deltaTime);

protected:
    // Logs that the step cannot be done and finishes it, so the script goes on.
    void Skip(const char* what);

    float m_Duration = 0.0f; // s left of a timed step
};
