#pragma once
// Who made the game, and the licence of the fonts it shows its texts in.
#include "gui/View.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class CreditsView : public View {
public:
    static constexpr const char* FONT_LICENCE = "fonts/DejaVu-LICENSE.txt";
    void OnInitialize() override;
    void OnDeinitialize() override;
    bool OnBack() override;

private:
    engine::Button* m_ButtonBack = nullptr;
    engine::Text* m_TextLicence = nullptr;
};
