#pragma once
// A HUD control that is one button: kinds act in OnButtonClicked, others listen to ButtonClicked.
#include "engine/ui/UIEvent.h"
#include "gui/HUDControl.h"

namespace engine {
class Button;
class Image;
} // namespace engine

class HUDButtonControl : public HUDControl {
public:
    engine::UIEvent<HUDButtonControl*>& ButtonClicked() { return m_ButtonClicked; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    virtual void OnButtonClicked() {}

protected:
    engine::Button* m_Button = nullptr;
    engine::Image* m_Image = nullptr;

private:
    engine::UIEvent<HUDButtonControl*> m_ButtonClicked;
};
