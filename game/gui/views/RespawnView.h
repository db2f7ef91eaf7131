#pragma once
// The fade back into the game after a catch: fully covering, then clearing over two seconds, then closed.
#include "gui/View.h"

namespace engine {
class CanvasGroup;
}

class RespawnView : public View {
public:
    static constexpr float DURATION = 2.0f; // s
    void OnInitialize() override;
    void OnOpen() override;
    void OnUpdate() override;

private:
    float m_FadeTime = DURATION; // s
    engine::CanvasGroup* m_Group = nullptr;
};
