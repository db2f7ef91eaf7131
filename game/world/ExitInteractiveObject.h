#pragma once
// The way out of the level: once enough wishes are fulfilled, using it ends the game in success.
#include "world/InteractiveObject.h"

class ExitInteractiveObject : public InteractiveObject {
protected:
    bool OnCanInteract(Agent* agent) override;
    // The wishes still missing, for the HUD's hint.
    std::string GetHintText() const override;
    void OnInteraction(Agent* agent) override;
};
