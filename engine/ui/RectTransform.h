#pragma once
// Where a widget sits on its canvas: anchors in the parent's rectangle, a pivot, an offset from the anchors, a size,
// a scale and a rotation. Under a canvas this replaces the object's 3D transform (which only places a world-space
// canvas itself in the world). "Canvas space" is screen pixels (y up) for a screen overlay canvas, and the canvas's
// own plane units for a world-space one.
#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Selectable;

// A rectangle in some element's own units (relative to its pivot) and the matrix from those units to canvas space.
struct Placement {
    engine::Rect Rect;
    glm::mat3 Matrix{1.0f};
};

class RectTransform final : public Component {
public:
    const Vector2& AnchorMin() const { return m_AnchorMin; } // 0..1 of the parent's rectangle
    const Vector2& AnchorMax() const { return m_AnchorMax; }
    const Vector2& Pivot() const { return m_Pivot; }                       // 0..1 of the own rectangle
    const Vector2& AnchoredPosition() const { return m_AnchoredPosition; } // pivot offset from the anchors, units
    const Vector2& SizeDelta() const { return m_SizeDelta; }               // size beyond the anchors' span, units
    const Vector3& Scale() const { return m_Scale; }
    const Vector3& Rotation() const { return m_Rotation; } // degrees; only z turns a widget on its canvas
    void SetAnchorMin(Vector2 v) { m_AnchorMin = v; }
    void SetAnchorMax(Vector2 v) { m_AnchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { m_AnchorMin = min, m_AnchorMax = max; }
    void SetPivot(Vector2 v) { m_Pivot = v; }
    void SetAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { m_SizeDelta = v; }
    void SetScale(Vector3 v) { m_Scale = v; }
    void SetRotation(Vector3 degrees) { m_Rotation = degrees; }

    // Geometry as it stands now (computed from the parents, layout groups as they last arranged them).
    Placement GetPlacement() const;
    Rect GetRect() const { return GetPlacement().Rect; } // own units, relative to the pivot
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the size by changing the size delta (the anchors stay).
    void SetSize(Vector2 size);
    // The pivot in canvas space.
    Vector2 Position() const;
    void SetPosition(Vector2 canvasPoint);
    // The pivot relative to the parent's pivot, in the parent's units.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    // Corners in canvas space: lower left, upper left, upper right, lower right.
    void GetCorners(Vector2 corners[4]) const;
    Rect CanvasBounds() const;
    bool ContainsCanvasPoint(Vector2 point) const;
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    // The outermost canvas above (or on) this object; none when it is not on a canvas.
    Canvas* RootCanvas() const;

    // The RectTransform of the component's object, added when it has none (every widget has one).
    static RectTransform* Require(Component& component);
    // The placement of a child inside its parent's placement.
    static Placement Place(const RectTransform& child, const Placement& parent);
    static Vector2 Transform(const glm::mat3& m, Vector2 p) { return Vector2(m * glm::vec3(p, 1.0f)); }

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;

    // The widgets on the same object, linked once when they wake (the layout pass reads them).
    Graphic* GetGraphic() const { return m_Graphic; }
    CanvasGroup* GetGroup() const { return m_Group; }
    LayoutGroup* GetLayoutGroup() const { return m_LayoutGroup; }
    LayoutElement* GetLayoutElement() const { return m_LayoutElement; }
    Selectable* GetSelectable() const { return m_Selectable; }
    Canvas* GetCanvas() const { return m_Canvas; }
    void Link();

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0.0f, 0.0f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector3 m_Scale{1.0f, 1.0f, 1.0f};
    Vector3 m_Rotation{0.0f, 0.0f, 0.0f};

    Graphic* m_Graphic = nullptr;
    CanvasGroup* m_Group = nullptr;
    LayoutGroup* m_LayoutGroup = nullptr;
    LayoutElement* m_LayoutElement = nullptr;
    Selectable* m_Selectable = nullptr;
    Canvas* m_Canvas = nullptr;
};

} // namespace engine
