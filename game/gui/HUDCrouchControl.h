#pragma once
// The crouch button: a press, or the crouch key, ducks the player or stands it up; the picture shows what the next
// press does.
#include "gui/HUDButtonControl.h"

class HUDCrouchControl : public HUDButtonControl {
public:
    static constexpr const char* INPUT_BUTTON = "Crouch";

    void OnInitialize() override;
    void OnButtonClicked() override;
    void OnUpdate() override;

private:
    engine::Image* m_ImageCrouch = nullptr; // "ImageCrouch": the press ducks
    engine::Image* m_ImageStand = nullptr;  // "ImageStand": the press stands up
};
