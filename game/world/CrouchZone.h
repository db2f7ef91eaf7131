#pragma once
// A low place (a duct, under a conveyor): the player crouches on walking in and stands up, once there is headroom,
// after walking out. Overlapping zones are not counted: leaving any one of them lets the player stand.
#include "world/Trigger.h"

class CrouchZone : public Trigger {
protected:
    void OnPlayerEnter(Player* player) override;
    void OnPlayerExit(Player* player) override;
};
