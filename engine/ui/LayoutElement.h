#pragma once
// What a widget asks of the layout group it is in: minimum, preferred and flexible sizes (below 0: not set), or
// to be left out of the layout.
#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    float minWidth = -1.0f, minHeight = -1.0f;             // units
    float preferredWidth = -1.0f, preferredHeight = -1.0f; // units
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;   // share of the space left over
    bool ignoreLayout = false;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
};

} // namespace engine
