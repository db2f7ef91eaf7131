/*
 * Lays children out in a row in two independent passes. The first adds up minimum, preferred and
 * flexible widths, derives from them one shrink factor or one share of the surplus, and walks the
 * children with a running position. The second fits each child's height by itself. ChildSizes must
 * get the same arguments in both width loops, or the slots would not match the totals.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Arrange(const Rect& rect) {
    const std::vector<RectTransform*>& children = CollectChildren(rect);
    size_t n = children.size();
    if (n == 0) return;

    // Along the row.
    float totalMin = PaddingAlong(0), totalPreferred = PaddingAlong(0), totalFlexible = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float min, preferred, flexible;
        ChildSizes(*children[i], 0, ChildControlWidth, ChildForceExpandWidth, min, preferred, flexible);
        // Spacing counts between children only, so the first adds none.
        totalMin += min + (i > 0 ? Spacing : 0.0f);
        totalPreferred += preferred + (i > 0 ? Spacing : 0.0f);
        totalFlexible += flexible;
    }
    float size = rect.width;
    float position = Padding().x;
    float flexibleShare = 0.0f, minToPreferred = 1.0f;
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            // Nobody takes the surplus, so the row moves as a block; the padding is taken off
            // because StartOffset is given the size of the content alone.
            position = StartOffset(rect, 0, totalPreferred - PaddingAlong(0));
        } else {
            flexibleShare = surplus / totalFlexible;
        }
    } else if (totalMin != totalPreferred) {
        // Too narrow for the preferred widths: all children stop at the same fraction between
        // minimum and preferred. Width 250 with totals 200 and 300 gives 0.5. Equal totals are
        // excluded above, as they would divide by zero.
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    float alignment = Alignment::Horizontal(ChildAlignment());
    for (size_t k = 0; k < n; ++k) {
        RectTransform& child = *children[ReverseArrangement ? n - 1 - k : k];
        float min, preferred, flexible;
        ChildSizes(child, 0, ChildControlWidth, ChildForceExpandWidth, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (ChildControlWidth) {
            SetChildAlongAxis(child, 0, position, childSize);
        } else {
            // The child keeps its own width and is aligned inside its slot: 60 wide in a slot of
            // 100 at alignment 0.5 starts 20 in.
            SetChildAlongAxis(child, 0, position + (childSize - child.SizeDelta().x) * alignment);
        }
        position += childSize + Spacing;
    }

    // Across the row.
    float inner = rect.height - PaddingAlong(1);
    float vertical = Alignment::Vertical(ChildAlignment());
    // Heights are not summed and the order has no effect, so ReverseArrangement is not consulted
    // here.
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, 1, ChildControlHeight, ChildForceExpandHeight, min, preferred, flexible);
        float required = std::clamp(inner, min, flexible > 0.0f ? rect.height : preferred);
        float start = StartOffset(rect, 1, required);
        if (ChildControlHeight) {
            SetChildAlongAxis(*child, 1, start, required);
        } else {
            SetChildAlongAxis(*child, 1, start + (required - child->SizeDelta().y) * vertical);
        }
    }
}

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    Field(v, "Spacing", Spacing);
    Field(v, "ChildControlWidth", ChildControlWidth);
    Field(v, "ChildControlHeight", ChildControlHeight);
    Field(v, "ChildForceExpandWidth", ChildForceExpandWidth);
    Field(v, "ChildForceExpandHeight", ChildForceExpandHeight);
    Field(v, "ReverseArrangement", ReverseArrangement);
}

} // namespace engine
