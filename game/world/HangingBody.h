#pragma once
// A dummy hanging in the dungeon ride: it hangs still or sways, and swings hard for a while when the player walks
// into it. The level binds Idle and Stop to its animation events or triggers.
#include "world/Trigger.h"

namespace engine {
class Animator;
}

class HangingBody : public Trigger {
public:
    static constexpr int STATE_STILL = 0;
    static constexpr int STATE_SWAYING = 1;
    static constexpr int STATE_BUMPED = 2; // for the frame of the bump

    void Idle() { m_Param = STATE_SWAYING; }
    void Stop() { m_Param = STATE_STILL; }
    int RestingState() const { return m_Param; }

    void OnLateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnPlayerEnter(Player* player) override;

private:
    engine::Animator* m_Animator = nullptr;
    int m_Param = STATE_STILL; // the resting state, 0 or 1
};
