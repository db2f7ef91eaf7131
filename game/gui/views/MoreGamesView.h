#pragma once
// The studio's other game: one button to its store page, and back to the start view.
#include "gui/View.h"

namespace engine {
class Button;
}

class MoreGamesView : public View {
public:
    void OnInitialize() override;
    void OnDeinitialize() override;
    bool OnBack() override;

private:
    engine::Button* m_ButtonBack = nullptr;
    engine::Button* m_ButtonLink = nullptr;
};
