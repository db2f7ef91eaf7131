#pragma once
// A bystander's script player: when the bystander is spawned it takes the script of its spawn point and runs the
// steps one after another, each until it is finished. A despawn step ends the script.
#include <memory>
#include <vector>

#include "ai/AIScriptCommand.h"
#include "ai/AgentComponent.h"

class AIScriptCommandManager : public AgentComponent {
public:
    static constexpr size_t COMMANDS_CAPACITY = 16;

    bool IsRunning() const { return m_CurrentCommand != nullptr; }
    AIScriptCommand* CurrentCommand() const { return m_CurrentCommand; }
    // Starts the step with the command of its kind; none for no step or a kind without a command.
    AIScriptCommand* ActivateCommand(const AIScriptCommandData* data);

protected:
    void OnInitialize(Agent* agent) override;
    void OnSpawn(Agent* agent) override;
    void OnDespawn(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    const AIScriptCommandData* TakeNextStep();

    AIScriptCommand* m_CurrentCommand = nullptr;
    std::vector<std::unique_ptr<AIScriptCommand>> m_AvailableCommands;
    std::vector<const AIScriptCommandData*> m_CommandData; // steps not yet started, next first
    size_t m_NextStep = 0;                                 // index in m_CommandData
};
