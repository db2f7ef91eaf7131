#pragma once
// A fading view with a text that fades with it and closes itself a while after it opened.
#include <string>

#include "gui/FadingView.h"

namespace engine {
class Text;
class AudioClip;
} // namespace engine

class FadingTextView : public FadingView {
public:
    FadingTextView();
    void OnInitialize() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnAlphaChanged(float alpha) override;
    // What the label shows; by default its current text. Kinds show live values here.
    virtual std::string GetText() const;
    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Text* m_Text = nullptr;

private:
    float m_AutoCloseAfter = 5.0f; // s; 0 or less: no automatic close
    const engine::AudioClip* m_OpenSound = nullptr;
    float m_CloseTime = 0.0f; // scene time at which the automatic close begins
};
