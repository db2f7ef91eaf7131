#pragma once
// The short message line: a text that fades in, stays for its time and fades out. A new message replaces the one
// on screen at once.
#include <string_view>

#include "gui/GUIBehaviour.h"

namespace engine {
class Text;
}
struct MessageSettings;

class HUDMessageControl : public GUIBehaviour {
public:
    engine::Text* Label() const { return m_Text; }
    bool IsFadingOut() const { return m_isFadingOut; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnUpdate() override;
    // Without a record the line only comes up with what it showed before.
    void Show(const MessageSettings* message);
    void Show(std::string_view text, float duration);

private:
    void Display(std::string_view text, float duration);

    float m_TextFadeTime = 0.5f; // s of the fade in and of the fade out
    engine::Text* m_Text = nullptr;
    float m_DisplayTime = 0.0f; // scene time at which the line ends; 0: none shown
    float m_FadeOutTime = 0.0f; // scene time at which its fade out begins
    bool m_isFadingOut = false;
};
