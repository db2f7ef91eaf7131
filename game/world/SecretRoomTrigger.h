#pragma once
// The threshold of a secret room: the first time the player steps in, the secret counts as found; the next time
// the trigger is gone.
#include "gameplay/ISecret.h"
#include "world/Trigger.h"

class SecretRoomTrigger : public Trigger, public ISecret {
public:
    bool IsDiscovered() const override { return m_IsDiscovered; }

protected:
    void OnPlayerEnter(Player* player) override;

private:
    bool m_IsDiscovered = false;
};
