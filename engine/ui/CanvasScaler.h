#pragma once
// Scales an overlay canvas with the screen: a layout made for a reference resolution fills any screen. The factor
// blends the width and height ratios: (w / rw)^(1 - m) x (h / rh)^m, m = 0 follows the width, 1 the height. To
// expand instead, it follows the width on screens narrower than the reference and the height on wider ones: the
// whole reference layout is then on every screen, and what is anchored to the edges moves out to them.
#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class EScaleMode { ConstantPixelSize, ScaleWithScreenSize };

enum class EScreenMatchMode { MatchWidthOrHeight, Expand };

inline std::span<const EnumEntry> EnumTable(EScaleMode) {
    static const EnumEntry table[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(EScreenMatchMode) {
    static const EnumEntry table[] = {{"MatchWidthOrHeight", 0}, {"Expand", 1}};
    return table;
}

class CanvasScaler final : public Component {
public:
    EScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(EScaleMode mode) { m_ScaleMode = mode; }
    const Vector2& ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_ReferenceResolution = resolution; }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_MatchWidthOrHeight = match; }
    EScreenMatchMode ScreenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(EScreenMatchMode mode) { m_ScreenMatchMode = mode; }
    void SetConstantScaleFactor(float factor) { m_ScaleFactor = factor; }

    // Canvas units to pixels for the screen as it is now.
    float ScaleFactor() const;
    // 1 for a degenerate reference.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    static float ExpandFactorFor(Vector2 screen, Vector2 reference);

    void Fields(FieldVisitor& v) override;

private:
    EScaleMode m_ScaleMode = EScaleMode::ScaleWithScreenSize;
    float m_ScaleFactor = 1.0f;              // > 0; the factor of the constant mode
    Vector2 m_ReferenceResolution{800, 600}; // px, > 0
    float m_MatchWidthOrHeight = 0.0f;       // 0..1
    EScreenMatchMode m_ScreenMatchMode = EScreenMatchMode::MatchWidthOrHeight;
};

} // namespace engine
