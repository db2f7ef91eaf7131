#pragma once
// Incomplete for now: counts wishes and sends the catch; movement, crouching and hiding come later.
// The player: an agent that collects wishes and can be caught.
#include "ai/Agent.h"

class Player : public Agent {
public:
    int WishesFulfilled() const { return m_WishesFulfilled; }
    void SetWishesFulfilled(int count) { m_WishesFulfilled = count; }
    // Caught by a guard: tells everyone (the director runs the busted sequence).
    void Catch(Agent* agent);

private:
    int m_WishesFulfilled = 0;
};
