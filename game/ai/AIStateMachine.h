#pragma once
// A guard's state machine. Each frame it keeps running the current state; once that state is no longer valid it
// asks the states, from the highest priority down, which one wants to run (idle if none does). A valid state is
// never pre-empted: each state's validity already says when it must give way. While the game is halted the guard
// stands still and no state runs.
#include <memory>
#include <vector>

#include "ai/AgentComponent.h"

class AIState;
class IdleState;

class AIStateMachine : public AgentComponent {
public:
    AIStateMachine();
    ~AIStateMachine() override;

    AIState* CurrentState() const { return m_CurrentState; }
    // The state of that kind among the guard's states, or none.
    template <class T> T* FindState() const {
        for (const auto& state : m_States)
            if (auto* found = dynamic_cast<T*>(state.get())) return found;
        return nullptr;
    }
    // Whether the guard is chasing (the director plays the chase for it).
    bool IsPursuitState() const;
    // Leaves the current state and starts afresh (a respawn).
    void Clean();

protected:
    void OnInitialize(Agent* agent) override;
    void OnDeinitialize(Agent* agent) override;
    void OnSpawn(Agent* agent) override;
    void OnRespawn(Agent* /*agent*/) override { Clean(); }
    void OnUpdate(float deltaTime) override;

private:
    AIState* GetNextState() const;
    void Enter(AIState* state);

    // Lowest priority first: idle, patrol, emote, seeking, alert, pursuit, attack, disabled.
    std::vector<std::unique_ptr<AIState>> m_States;
    AIState* m_CurrentState = nullptr;
    AIState* m_DefaultState = nullptr;
};
