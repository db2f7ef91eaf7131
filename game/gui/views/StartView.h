#pragma once
// The start menu: play, options, more games, the social pages and (after a good game) rate us.
#include "engine/scene/Task.h"
#include "gui/View.h"

namespace engine {
class Button;
}

class StartView : public View {
public:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;

private:
    // Asks for a rating when one is due; answered with later, the rate-us button stays on offer.
    void StartRateUsTask();
    engine::Task RateUs();

    engine::Button* m_ButtonStart = nullptr;
    engine::Button* m_ButtonRateUs = nullptr;
    engine::Button* m_ButtonMoreGames = nullptr;
    engine::Button* m_ButtonOptions = nullptr;
    engine::Button* m_ButtonInstagram = nullptr;
    engine::Button* m_ButtonYouTube = nullptr;
    engine::Button* m_ButtonCredits = nullptr;
    bool m_WasRateUsDisplayed = false; // the prompt is offered once per visit to the menu
    engine::TaskHandle m_RateUsTask;
};
