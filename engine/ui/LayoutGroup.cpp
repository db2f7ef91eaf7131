/*
 * Gives layout groups the shared steps for arranging children: gather those that take part,
 * measure them, find where the block starts and place them. CollectChildren has to run before the
 * placing helpers, because their offsets count from the parent's upper left corner and only hold
 * once the anchors are there. Positions run right from the left edge and down from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<RectTransform*>& LayoutGroup::CollectChildren(const Rect& rect) {
    m_Children.clear();
    const SceneObject* self = GetObject();
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        SceneObject* child = self->Child(i);
        if (!child->ActiveInHierarchy()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* e = rt->GetLayoutElement();
        if (e && e->IgnoreLayout && e->IsActiveAndEnabled()) continue;
        if (rt->AnchorMin() != Vector2(0.0f, 1.0f) || rt->AnchorMax() != Vector2(0.0f, 1.0f)) {
            // Laid-out children hang from the upper left corner; their size stays what it was.
            Vector2 size = rt->SizeDelta() + rect.Size() * (rt->AnchorMax() - rt->AnchorMin());
            // The size is worked out before the anchors change, as it needs their old span: in a
            // group 400 wide, a child stretched from 0 to 1 with a size delta of -20 keeps its 380
            // units.
            rt->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            rt->SetSizeDelta(size);
        }
        m_Children.push_back(rt);
    }
    return m_Children;
}

// Padding comes off before the surplus is shared: 200 wide, padding 10 and 20 and 110 required
// leave 60, so an alignment factor of 0.5 starts the block at 10 + 30 = 40. A block that is too
// large makes the surplus negative and, with a factor above 0, starts before the padding.
float LayoutGroup::StartOffset(const Rect& rect, int axis, float required) const {
    float available = rect.Size()[axis];
    float surplus = available - (required + PaddingAlong(axis));
    float alignment = axis == 0 ? Alignment::Horizontal(m_ChildAlignment) : Alignment::Vertical(m_ChildAlignment);
    return (axis == 0 ? m_Padding.x : m_Padding.z) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    Vector2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    Vector2 p = child.AnchoredPosition();
    float size = child.SizeDelta()[axis];
    if (axis == 0) {
        p.x = position + size * child.Pivot().x;
    } else {
        // Canvas y points up while the position counts down from the top: position 10, size 40 and
        // pivot 0.5 give -30.
        p.y = -position - size * (1.0f - child.Pivot().y);
    }
    child.SetAnchoredPosition(p);
}

void LayoutGroup::ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                             float& preferred, float& flexible) {
    if (!controlSize) {
        min = preferred = child.SizeDelta()[axis];
        flexible = 0.0f;
    } else {
        const LayoutElement* e = child.GetLayoutElement();
        if (e && !e->IsActiveAndEnabled()) e = nullptr;
        float eMin = e ? (axis == 0 ? e->MinWidth : e->MinHeight) : -1.0f;
        float ePreferred = e ? (axis == 0 ? e->PreferredWidth : e->PreferredHeight) : -1.0f;
        float eFlexible = e ? (axis == 0 ? e->FlexibleWidth : e->FlexibleHeight) : -1.0f;
        const Graphic* g = child.GetGraphic();
        float own = g && g->IsActiveAndEnabled() ? g->PreferredSize()[axis] : 0.0f;
        min = std::max(eMin, 0.0f);
        // A preferred size of 0 counts as set; only below 0 does the graphic's own size step in.
        // The minimum wins over both.
        preferred = std::max(min, ePreferred >= 0.0f ? ePreferred : own);
        flexible = std::max(eFlexible, 0.0f);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::Fields(FieldVisitor& v) {
    Field(v, "Padding", m_Padding);
    Field(v, "ChildAlignment", m_ChildAlignment);
}

void LayoutGroup::OnAwake() {
    RectTransform::Require(*this);
}

} // namespace engine
