#pragma once
// A view whose background colour fades in when it opens and out when it closes.
#include "engine/core/Math.h"
#include "gui/View.h"

namespace engine {
class Image;
}

class FadingView : public View {
public:
    float FadeInDuration() const { return m_FadeInDuration; }
    float FadeOutDuration() const { return m_FadeOutDuration; }
    bool IsFadeOutClosing() const { return m_IsFadeOutClosing; }
    // Closes at once, or after fading out.
    void Close(bool fadeOut);
    // Closing it from outside fades it out.
    void Close() override { Close(true); }
    // What scene data sets: the faded background with its closed and open colours, and the durations.
    void SetBackground(engine::Image* background, const engine::Color& from, const engine::Color& to);
    void SetDurations(float fadeIn, float fadeOut);

    void OnOpen() override;
    void OnUpdate() override;
    virtual void OnAlphaChanged(float /*alpha*/) {}
    void Fields(engine::FieldVisitor& v) override;

protected:
    void FadeOut();
    void SetIsFadeOutClosing(bool closing) { m_IsFadeOutClosing = closing; }

    engine::Image* m_Background = nullptr;
    engine::Color m_FromColor{0.0f, 0.0f, 0.0f, 0.0f}; // closed
    engine::Color m_ToColor{0.0f, 0.0f, 0.0f, 0.6f};   // open
    float m_FadeInDuration = 0.25f;                    // s
    float m_FadeOutDuration = 1.0f;                    // s

private:
    void FadeIn();
    void UpdateFadeIn();
    void UpdateFadeOut();
    void SetBackground(const engine::Color& color);

    engine::Color m_Color;      // the background's colour (kept also without a background image)
    float m_CurrentTime = 0.0f; // progress of the running fade, 0..1 and beyond
    bool m_IsFadingIn = false;
    bool m_IsFadingOut = false;
    bool m_IsFadeOutClosing = false;
};
