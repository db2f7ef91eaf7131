#pragma once
// Incomplete for now: no sensors, memory or states yet; it only stands where it was spawned.
// A guard robot.
#include "ai/Agent.h"

class AIStateMachine;

class Enemy : public Agent {
public:
    AIStateMachine* StateMachine() const { return m_StateMachine; }
    bool IsPursuing() const;

protected:
    void OnInitialize() override;

private:
    AIStateMachine* m_StateMachine = nullptr;
};
