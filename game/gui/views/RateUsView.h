#pragma once
// Asks the player, after a successful game, to rate the game in the store; the start view waits for the answer.
#include "gui/View.h"

namespace engine {
class Button;
}

class RateUsView : public View {
public:
    enum class ERateUsResult { Unknown = 0, Rate = 1, Postpone = 2 };

    ERateUsResult Result() const { return m_Result; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    // Escape or B is an answer too: later.
    bool OnBack() override;

private:
    void Answer(ERateUsResult result);

    ERateUsResult m_Result = ERateUsResult::Unknown;
    engine::Button* m_ButtonLater = nullptr;
    engine::Button* m_ButtonRateUs = nullptr;
};
