/*
 * Blends the background between a closed and an open colour, with m_CurrentTime as the progress of
 * the running fade. OnOpen starts the fade-in and Close the fade-out; OnUpdate advances them and
 * passes each new alpha to OnAlphaChanged, where derived views fade their own content. A fading
 * close is finished only in UpdateFadeOut, so the view needs its updates until then.
 */
#include "gui/FadingView.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace {
// The clamp holds the colour at b when the progress runs past 1; the end tests of both fades rely
// on that. Halfway from alpha 0 to 0.6 it gives 0.3.
engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float t) {
    t = engine::Math::Clamp01(t);
    return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void FadingView::Fields(engine::FieldVisitor& v) {
    Field(v, "Background", m_Background);
    Field(v, "FromColor", m_FromColor);
    Field(v, "ToColor", m_ToColor);
    Field(v, "FadeInDuration", m_FadeInDuration);
    Field(v, "FadeOutDuration", m_FadeOutDuration);
}

void FadingView::SetBackground(engine::Image* background, const engine::Color& from, const engine::Color& to) {
    m_Background = background;
    m_FromColor = from;
    m_ToColor = to;
}

void FadingView::SetDurations(float fadeIn, float fadeOut) {
    m_FadeInDuration = fadeIn;
    m_FadeOutDuration = fadeOut;
}

void FadingView::SetBackground(const engine::Color& color) {
    m_Color = color;
    if (m_Background) m_Background->SetColor(color);
}

void FadingView::OnOpen() {
    m_IsFadeOutClosing = false;
    // A fade-out of an earlier close left its tint on the background: start from a clean one.
    if (m_Background) m_Background->CrossFadeColor(engine::Color{}, 0.0f, true, true);
    SetBackground(m_FadeInDuration <= 0.0f ? m_ToColor : m_FromColor);
    FadeIn();
}

void FadingView::FadeIn() {
    m_CurrentTime = 0.0f;
    m_IsFadingIn = true;
    // Without a duration the open colour is set and its alpha reported right here, so no update is
    // needed to finish.
    if (m_FadeInDuration <= 0.0f) {
        SetBackground(m_ToColor);
        OnAlphaChanged(m_ToColor.a);
        m_IsFadingIn = false;
    }
}

void FadingView::Close(bool fadeOut) {
    if (!fadeOut) {
        View::Close();
        return;
    }
    // Marks this fade as one that ends in a close; FadeOut on its own only fades the colours.
    m_IsFadeOutClosing = true;
    FadeOut();
}

void FadingView::FadeOut() {
    m_CurrentTime = 0.0f;
    m_IsFadingOut = true;
    if (m_FadeOutDuration <= 0.0f) SetBackground(m_FromColor);
}

void FadingView::OnUpdate() {
    if (m_IsFadingIn) UpdateFadeIn();
    if (m_IsFadingOut) UpdateFadeOut();
}

void FadingView::UpdateFadeIn() {
    SetBackground(LerpColor(m_FromColor, m_ToColor, m_CurrentTime));
    // Progress counts in shares of the duration: a frame of 0.025 s in a 0.25 s fade adds 0.1. The
    // large step ends the fade on the next frame if the duration was set to zero while it ran.
    m_CurrentTime += m_FadeInDuration > 0.0f ? engine::Time::DeltaTime() / m_FadeInDuration : 1000.0f;
    OnAlphaChanged(m_Color.a);
    if (m_Color == m_ToColor) m_IsFadingIn = false;
}

void FadingView::UpdateFadeOut() {
    // Without a duration the fade ends on this first frame.
    SetBackground(LerpColor(m_ToColor, m_FromColor, m_FadeOutDuration > 0.0f ? m_CurrentTime : 1.0f));
    m_CurrentTime += m_FadeOutDuration > 0.0f ? engine::Time::DeltaTime() / m_FadeOutDuration : 10.0f;
    if (m_Background) m_Background->CrossFadeColor(m_FromColor, m_FadeOutDuration, true, true);
    OnAlphaChanged(m_Color.a);
    if (m_Color == m_FromColor) {
        m_IsFadingOut = false;
        // The base close is named outright, because the virtual Close() would start another
        // fade-out instead of closing.
        if (m_IsFadeOutClosing) View::Close();
    }
}
