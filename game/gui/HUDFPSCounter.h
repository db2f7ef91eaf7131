#pragma once
// A frames-per-second figure kept in the HUD's data; it switches itself off whenever it comes up, so players never
// see it (the development start shows the fuller frame statistics instead).
#include "gui/GUIBehaviour.h"

namespace engine {
class Text;
}

class HUDFPSCounter : public GUIBehaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnShow() override;
    void OnUpdate() override;

private:
    engine::Text* m_Text = nullptr;
    float updateInterval = 0.1f; // s between refreshes, > 0
    float accum = 0.0f;          // frames per second summed since the last refresh
    int frames = 0;              // frames since the last refresh
    float timeleft = 0.0f;       // s to the next refresh
};
