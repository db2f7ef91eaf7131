/*
 * Runs the part of a widget that is shared by everything drawn: colour, pointer flag and the
 * tint's cross-fade. CrossFadeColor stores a start, a target and a duration and adds the widget to
 * UISystem's fades; AdvanceFade then moves the tint along, and DrawColor multiplies it in.
 * m_Fading mirrors the AddFade and RemoveFade calls made here, so both must change together.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Color Lerp(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void Graphic::SetRaycastTarget(bool on) {
    if (m_RaycastTarget == on) return;
    m_RaycastTarget = on;
    UISystem::Instance().MarkDirty();
}

// Channels not selected keep their current tint, so an alpha fade leaves the RGB tint as it is.
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    Color to = m_Tint;
    if (useRGB) to.r = target.r, to.g = target.g, to.b = target.b;
    if (useAlpha) to.a = target.a;
    if (duration <= 0.0f || to == m_Tint) {
        m_Tint = to;
        if (m_Fading) UISystem::Instance().RemoveFade(this);
        m_Fading = false;
        return;
    }
    // Starting from the present tint lets a new fade take over from a running one without a jump;
    // m_Fading then prevents a second AddFade.
    m_FadeFrom = m_Tint;
    m_FadeTo = to;
    m_FadeTime = 0.0f;
    m_FadeDuration = duration;
    m_FadeUnscaled = ignoreTimeScale;
    if (!m_Fading && IsActiveAndEnabled()) {
        m_Fading = true;
        UISystem::Instance().AddFade(this);
    } else if (!IsActiveAndEnabled()) {
        // A hidden widget has nothing to show the fade on: it takes the target at once.
        m_Tint = to;
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color{1.0f, 1.0f, 1.0f, alpha}, duration, ignoreTimeScale, true, false);
}

bool Graphic::AdvanceFade(float scaledDt, float unscaledDt) {
    if (!m_Fading) return false;
    m_FadeTime += m_FadeUnscaled ? unscaledDt : scaledDt;
    // The duration is above 0 here, since CrossFadeColor handles the rest at once. With 0.5 s,
    // 0.125 s elapsed gives t = 0.25.
    float t = std::clamp(m_FadeTime / m_FadeDuration, 0.0f, 1.0f);
    m_Tint = Lerp(m_FadeFrom, m_FadeTo, t);
    if (t >= 1.0f) m_Fading = false;
    return m_Fading;
}

Color Graphic::DrawColor(float groupAlpha) const {
    return Color{m_Color.r * m_Tint.r, m_Color.g * m_Tint.g, m_Color.b * m_Tint.b, m_Color.a * m_Tint.a * groupAlpha};
}

void Graphic::Fields(FieldVisitor& v) {
    Field(v, "Color", m_Color);
    Field(v, "RaycastTarget", m_RaycastTarget);
}

void Graphic::OnAwake() {
    m_RectTransform = RectTransform::Require(*this);
}

void Graphic::OnEnable() {
    UISystem::Instance().MarkDirty();
}

void Graphic::OnDisable() {
    UISystem::Instance().MarkDirty();
    if (m_Fading) {
        // The fade stops where it is, as it would with the widget hidden.
        m_Fading = false;
        UISystem::Instance().RemoveFade(this);
    }
}

} // namespace engine
