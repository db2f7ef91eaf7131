#pragma once
// The pause button in the corner: a press asks for the pause menu; whoever owns the menus opens it.
#include "gui/HUDButtonControl.h"

class HUDPauseControl : public HUDButtonControl {
public:
    void OnButtonClicked() override;
};
