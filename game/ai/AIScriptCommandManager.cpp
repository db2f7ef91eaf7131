/*
 * Plays a bystander's script as a queue of borrowed step data and a fixed set of reusable command
 * objects. Spawning queues the spawn point's steps and starts the first. Each update then either
 * advances the current command or, once that has finished, deactivates it and starts the next. A
 * null current command means that no script is running, and updates do nothing.
 */
#include "ai/AIScriptCommandManager.h"

#include "ai/AIScriptCommands.h"
#include "ai/Agent.h"
#include "engine/scene/Registry.h"
#include "gameplay/NPCSpawnPoint.h"

REGISTER_COMPONENT(AIScriptCommandManager);

void AIScriptCommandManager::OnInitialize(Agent* agent) {
    // Cleared first so that initializing again does not leave two commands of one kind.
    m_AvailableCommands.clear();
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandIdle>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandWalkTo>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandDead>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandDespawn>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandInteract>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandRotateTo>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandWait>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandActivateObject>());
    m_AvailableCommands.push_back(std::make_unique<AIScriptCommandDeactivateObject>());
    for (const std::unique_ptr<AIScriptCommand>& command : m_AvailableCommands)
        command->Initialize(agent);
    m_CommandData.reserve(COMMANDS_CAPACITY);
}

void AIScriptCommandManager::OnSpawn(Agent* agent) {
    m_CommandData.clear();
    m_NextStep = 0;
    m_CurrentCommand = nullptr;
    if (auto* point = dynamic_cast<NPCSpawnPoint*>(agent->GetSpawnPoint())) {
        // Only the addresses are kept, so the spawn point's steps must stay in place while the
        // script runs.
        for (const AIScriptCommandData& step : point->Commands())
            m_CommandData.push_back(&step);
    }
    m_CurrentCommand = ActivateCommand(TakeNextStep());
}

// Whatever removed the bystander, nothing of its script runs any more.
void AIScriptCommandManager::OnDespawn(Agent* /*agent*/) {
    m_CommandData.clear();
    m_NextStep = 0;
    m_CurrentCommand = nullptr;
}

const AIScriptCommandData* AIScriptCommandManager::TakeNextStep() {
    // Three steps come out as indices 0, 1 and 2; every later call gives null.
    return m_NextStep < m_CommandData.size() ? m_CommandData[m_NextStep++] : nullptr;
}

AIScriptCommand* AIScriptCommandManager::ActivateCommand(const AIScriptCommandData* data) {
    if (!data) return nullptr;
    for (const std::unique_ptr<AIScriptCommand>& command : m_AvailableCommands) {
        if (command->Type() != data->Type) continue;
        command->Activate(data);
        return command.get();
    }
    // With no command for the kind, the caller stores null, which ends the script even if steps
    // remain.
    return nullptr;
}

void AIScriptCommandManager::OnUpdate(float deltaTime) {
    if (!m_CurrentCommand) return;
    if (!m_CurrentCommand->IsFinished) {
        m_CurrentCommand->Update(deltaTime);
        // A step that finishes in this update is deactivated in the next one, so its successor
        // starts one update later.
        return;
    }
    AIScriptCommand* finished = m_CurrentCommand;
    // Read before Deactivate, which for this kind hands the bystander to the spawn manager; no
    // further step may start after that.
    bool isDespawn = finished->Type() == ECommandType::Despawn;
    finished->Deactivate();
    m_CurrentCommand = isDespawn ? nullptr : ActivateCommand(TakeNextStep());
}
