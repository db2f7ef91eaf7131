#pragma once
// The dot in the middle of the screen; it turns into the hand while the player faces something to use or take.
#include "gui/HUDControl.h"

namespace engine {
class Image;
}

class HUDCrosshairControl : public HUDControl {
public:
    void OnInitialize() override;
    void ShowBasic(bool show);
    void ShowInteraction(bool show);
    bool IsBasicShown() const;
    bool IsInteractionShown() const;

private:
    void Activate();

    engine::Image* m_Basic = nullptr;       // "ImageBasic"
    engine::Image* m_Interaction = nullptr; // "ImageInteraction"
};
