#pragma once
// Incomplete for now: holds a state and nothing runs it until the guards' states land.
// A guard's state machine. The guard's states come with the AI; what the director asks of it already is whether
// the guard is pursuing the player.
#include "core/BaseBehaviour.h"

enum class EAIState { Idle, Patrol, Alert, Seek, Pursuit, Attack, Charmed, Emote, Disabled };

class AIStateMachine : public BaseBehaviour {
public:
    EAIState CurrentState() const { return m_State; }
    void SetState(EAIState state) { m_State = state; }
    bool IsInPursuitState() const { return m_State == EAIState::Pursuit || m_State == EAIState::Attack; }

private:
    EAIState m_State = EAIState::Idle;
};
