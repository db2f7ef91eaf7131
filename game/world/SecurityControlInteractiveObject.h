#pragma once
// The security console: using it switches the level's cameras and alarm zones off for a while.
#include "world/InteractiveObject.h"

class SecurityControlInteractiveObject : public InteractiveObject {
protected:
    void OnInteraction(Agent* agent) override;
};
