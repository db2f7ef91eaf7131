#pragma once
// The pursuit alert: its red frame is up exactly while a guard chases the player.
#include "gui/HUDControl.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

class HUDAlertControl : public HUDControl {
public:
    bool IsFrameShown() const;

    void OnInitialize() override;
    void OnUpdate() override;

private:
    engine::Image* m_ImageAlert = nullptr;  // "ImageAlert"
    engine::SceneObject* m_Frame = nullptr; // "Frame"
};
