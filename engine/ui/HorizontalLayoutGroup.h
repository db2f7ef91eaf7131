#pragma once
// Children side by side from left to right (or right to left), with spacing; the group may set their sizes from
// what they prefer and share out the space left over.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;           // units between children
    bool ChildControlWidth = false; // the group sets the children's widths
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = true; // children share the space left over
    bool ChildForceExpandHeight = true;
    bool ReverseArrangement = false;

    void Arrange(const Rect& rect) override;
    void Fields(FieldVisitor& v) override;
};

} // namespace engine
