#pragma once
// The overlay at the start of a game; closing it fades it out, and it closes itself when the fade is done.
#include "gui/View.h"

namespace engine {
class CanvasGroup;
}

class GameplayStartView : public View {
public:
    // Starts the fade-out.
    void Close() override;
    void OnInitialize() override;
    void OnOpen() override;
    void OnUpdate() override;
    bool IsOverlay() const override { return true; }
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::CanvasGroup* m_Group = nullptr;
    float m_FadeOutDuration = 0.5f; // s, scene data
    float m_FadeTime = 0.0f;        // s left of the running fade-out
    bool m_IsClosing = false;
};
