#pragma once
// Children side by side from left to right (or right to left), with spacing; the group may set their sizes from
// what they prefer and share out the space left over.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;           // units between children
    bool childControlWidth = false; // the group sets the children's widths
    bool childControlHeight = false;
    bool childForceExpandWidth = true; // children share the space left over
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void Arrange(const Rect& rect) override;
    void Fields(FieldVisitor& v) override;
};

} // namespace engine
