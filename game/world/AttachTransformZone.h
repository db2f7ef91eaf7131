#pragma once
// A moving platform: the player standing in its volume rides along with it.
#include "world/Trigger.h"

class AttachTransformZone : public Trigger {
protected:
    void OnPlayerEnter(Player* player) override;
    void OnPlayerExit(Player* player) override;
};
