#pragma once
// What a widget asks of the layout group it is in: minimum, preferred and flexible sizes (below 0: not set), or
// to be left out of the layout.
#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    float MinWidth = -1.0f, MinHeight = -1.0f;             // units
    float PreferredWidth = -1.0f, PreferredHeight = -1.0f; // units
    float FlexibleWidth = -1.0f, FlexibleHeight = -1.0f;   // share of the space left over
    bool IgnoreLayout = false;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
};

} // namespace engine
