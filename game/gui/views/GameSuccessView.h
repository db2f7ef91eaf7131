#pragma once
// Shown when the player leaves through the exit: the difficulty, the trophies earned, the secrets found and the time.
#include <string>
#include <vector>

#include "gui/View.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class SimpleToggleItem;

class GameSuccessView : public View {
public:
    bool IsFinished() const { return m_IsFinished; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnClose() override;

    // "1 hours 2 mins 5 sec" for 3725 s; the hours only when there are any (and less than a day).
    static std::string FormatPlayTime(float seconds);
    // The trophies lit for the attempt the game ended in: three without a catch, two after one, else one.
    static int TrophiesFor(int attempt);

private:
    bool m_IsFinished = false;
    engine::Button* m_Button = nullptr;
    std::vector<SimpleToggleItem*> m_Trophies;
    engine::Text* m_TextCounter = nullptr;
    engine::Text* m_PlayTime = nullptr;
    engine::Text* m_TextDifficulty = nullptr;
};
