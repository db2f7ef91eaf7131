#pragma once
// The start menu: play, options, more games, the social pages and (after a good game) rate us.
#include "gui/View.h"

namespace engine {
class Button;
}

class StartView : public View {
public:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    engine::Button* m_ButtonStart = nullptr;
    engine::Button* m_ButtonRateUs = nullptr;
    engine::Button* m_ButtonMoreGames = nullptr;
    engine::Button* m_ButtonOptions = nullptr;
    engine::Button* m_ButtonInstagram = nullptr;
    engine::Button* m_ButtonYouTube = nullptr;
    engine::Button* m_ButtonCredits = nullptr;
};
