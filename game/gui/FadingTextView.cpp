/*
 * Adds a label and a timed close to the fading view: OnOpen sets the moment, OnUpdate starts the
 * fade-out when it comes, and the base class closes the view once that fade ends.
 */
#include "gui/FadingTextView.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(FadingTextView);

FadingTextView::FadingTextView() {
    m_FadeInDuration = 0.25f;
    m_FadeOutDuration = 1.0f;
}

void FadingTextView::Fields(engine::FieldVisitor& v) {
    FadingView::Fields(v);
    Field(v, "AutoCloseAfter", m_AutoCloseAfter);
    Field(v, "OpenSound", m_OpenSound);
}

void FadingTextView::OnInitialize() {
    m_Text = GetObject()->GetComponentInChildren<engine::Text>(true);
}

std::string FadingTextView::GetText() const {
    return m_Text ? m_Text->GetText() : std::string();
}

void FadingTextView::OnOpen() {
    FadingView::OnOpen();
    // Opened at scene time 12 with the default 5 s, the view starts to fade at 17.
    if (m_AutoCloseAfter > 0.0f) m_CloseTime = engine::Time::SceneTime() + m_AutoCloseAfter;
    if (m_Text) m_Text->SetText(GetText());
    AudioPlayOneShot(m_OpenSound);
}

void FadingTextView::OnUpdate() {
    FadingView::OnUpdate();
    if (m_Text) m_Text->SetText(GetText());
    // Starting the fade again each frame would reset its progress to 0, and the view would never
    // close.
    if (IsFadeOutClosing()) return;
    if (m_CloseTime > 0.0f && m_CloseTime <= engine::Time::SceneTime()) {
        SetIsFadeOutClosing(true);
        FadeOut();
    }
}

void FadingTextView::OnAlphaChanged(float alpha) {
    if (!m_Text) return;
    engine::Color c = m_Text->GetColor();
    c.a = alpha;
    m_Text->SetColor(c);
}
