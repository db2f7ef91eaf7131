#pragma once
// Asks before the player leaves the level for the menu; the game's progress is lost.
#include "gui/View.h"

namespace engine {
class Button;
}

class ExitGameView : public View {
public:
    void OnInitialize() override;
    void OnDeinitialize() override;
    bool OnBack() override;

private:
    engine::Button* m_ButtonBack = nullptr;
    engine::Button* m_ButtonExit = nullptr;
};
