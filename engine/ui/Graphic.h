#pragma once
// The base of the widgets that draw (images and text labels): a colour, whether pointers hit it, and a colour
// cross-fade (a tint over the colour, eased towards a target over time, used by button transitions and fades).
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIMesh;

// How a widget is to be drawn this frame.
struct GraphicContext {
    glm::mat3 ToCanvas{1.0f}; // own units to canvas space
    engine::Rect Rect;        // own rectangle, relative to the pivot
    engine::Color Color;      // colour, cross-fade tint and the groups' alpha together
    float PixelScale = 1.0f;  // pixels per own unit (text is drawn at this size)
};

class Graphic : public Component {
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    // Whether pointers stop at this widget (its ancestors' handlers receive them).
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on);

    // Eases the tint towards `target` over `duration` seconds (scaled or unscaled time); at once for 0. The tint
    // multiplies the colour.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    const Color& Tint() const { return m_Tint; }
    bool IsFading() const { return m_Fading; }
    // The colour drawn: colour x tint, alpha also x `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    // Appends the widget's triangles.
    virtual void Populate(UIMesh& mesh, const GraphicContext& context) = 0;
    // The size the widget would like in a layout group (a picture's own size, a label's text size).
    virtual Vector2 PreferredSize() const { return Vector2(0.0f); }
    // Whether a point in own units hits the widget (its rectangle by default).
    virtual bool Hits(const Rect& rect, Vector2 localPoint) const { return rect.Contains(localPoint); }

    RectTransform* GetRectTransform() const { return m_RectTransform; }

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Advances the cross-fade; false once it is over (the GUI service calls it each frame).
    bool AdvanceFade(float scaledDt, float unscaledDt);

private:
    Color m_Color;
    bool m_RaycastTarget = true;
    RectTransform* m_RectTransform = nullptr;

    Color m_Tint;
    Color m_FadeFrom, m_FadeTo;
    float m_FadeTime = 0.0f;     // s elapsed
    float m_FadeDuration = 0.0f; // s
    bool m_FadeUnscaled = false;
    bool m_Fading = false;
};

} // namespace engine
