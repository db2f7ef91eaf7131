#pragma once
// The drop button: a press asks the game to drop what the player carries in its hands.
#include "gui/HUDButtonControl.h"

class HUDDropControl : public HUDButtonControl {
public:
    void OnButtonClicked() override;
};
