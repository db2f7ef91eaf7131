#pragma once
// The base of the components that arrange their children (rows of buttons, grids of wish-list items). Children are
// placed in sibling order, so moving one to the end of its parent moves it to the end of the layout; inactive
// children and those that ignore layout are left out. The layout pass arranges them every frame before drawing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    // Space kept free inside the edges: left, right, top, bottom (units).
    const Vector4& Padding() const { return m_Padding; }
    void SetPadding(const Vector4& padding) { m_Padding = padding; }
    EAlignment ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(EAlignment a) { m_ChildAlignment = a; }

    // Places the children inside the group's rectangle (own units, relative to its pivot).
    virtual void Arrange(const Rect& rect) = 0;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;

protected:
    // The children that take part, in sibling order (their anchors become the upper left corner).
    const std::vector<RectTransform*>& CollectChildren(const Rect& rect);
    // The offset from the start edge (left, or top) that aligns a block of `required` units (padding not
    // included) in the group.
    float StartOffset(const Rect& rect, int axis, float required) const;
    // `position` from the start edge of the axis (left, or top), `size` in units.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    // Minimum, preferred and flexible size of a child along an axis.
    static void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                           float& preferred, float& flexible);
    float PaddingAlong(int axis) const { return axis == 0 ? m_Padding.x + m_Padding.y : m_Padding.z + m_Padding.w; }

private:
    Vector4 m_Padding{0.0f};
    EAlignment m_ChildAlignment = EAlignment::UpperLeft;
    std::vector<RectTransform*> m_Children;
};

} // namespace engine
