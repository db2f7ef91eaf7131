/*
 * Computes how many screen pixels one canvas unit takes, either as a fixed factor or from the
 * screen size relative to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // Written as a negated test so that NaN sizes also fall back to 1.
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blends the two ratios as powers: with ratios 2 and 1, match 0 gives 2, match 1 gives 1, and
    // 0.5 gives about 1.41.
    return std::pow(screen.x / reference.x, 1.0f - match) * std::pow(screen.y / reference.y, match);
}

float CanvasScaler::ExpandFactorFor(Vector2 screen, Vector2 reference) {
    if (!(reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    // The smaller ratio lets the whole reference area fit: ratios 2 and 1 give 1.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float CanvasScaler::ScaleFactor() const {
    // Canvas divides the screen size by this result, so a zero or negative factor is replaced by
    // 1.
    if (m_ScaleMode == EScaleMode::ConstantPixelSize) return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    if (m_ScreenMatchMode == EScreenMatchMode::Expand) return ExpandFactorFor(screen, m_ReferenceResolution);
    return ScaleFactorFor(screen, m_ReferenceResolution, m_MatchWidthOrHeight);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    Field(v, "ScaleMode", m_ScaleMode);
    Field(v, "ScaleFactor", m_ScaleFactor);
    Field(v, "ReferenceResolution", m_ReferenceResolution);
    Field(v, "MatchWidthOrHeight", m_MatchWidthOrHeight);
    Field(v, "ScreenMatchMode", m_ScreenMatchMode);
}

} // namespace engine
