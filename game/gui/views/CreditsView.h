#pragma once
// Who made the game, and the licence of the fonts it shows its texts in. The licence is long: the player scrolls it
// by dragging it, with the mouse wheel, the arrow keys and Page Up / Page Down; Escape or the back button close it.
#include <string>
#include <string_view>

#include "gui/View.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
class TextScroller;
} // namespace engine

class CreditsView : public View {
public:
    static constexpr const char* FONT_LICENCE = "fonts/DejaVu-LICENSE.txt";
    static constexpr int WHEEL_LINES = 3; // lines scrolled by one notch of the mouse wheel

    // The fonts' licence as the system packages it (a machine-readable copyright file) made into text to read: the
    // fonts' name and home, their copyright and their licence in reflowed paragraphs; the packaging's own fields
    // and the licence of the packaging scripts are left out. Any other text comes back as it is.
    static std::string FormatLicence(std::string_view packaged);

    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnUpdate() override;
    bool OnBack() override;

private:
    void ShowScrollPosition();

    engine::Button* m_ButtonBack = nullptr;
    engine::Text* m_TextLicence = nullptr;
    engine::TextScroller* m_Scroller = nullptr;
    engine::SceneObject* m_ScrollBar = nullptr;     // hidden when the whole licence is on show
    engine::RectTransform* m_ScrollThumb = nullptr; // spans the share of the lines on show
};
