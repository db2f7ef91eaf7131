#include "engine/ui/LayoutElement.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Fields(FieldVisitor& v) {
    Field(v, "MinWidth", minWidth);
    Field(v, "MinHeight", minHeight);
    Field(v, "PreferredWidth", preferredWidth);
    Field(v, "PreferredHeight", preferredHeight);
    Field(v, "FlexibleWidth", flexibleWidth);
    Field(v, "FlexibleHeight", flexibleHeight);
    Field(v, "IgnoreLayout", ignoreLayout);
}

void LayoutElement::OnAwake() {
    RectTransform::Require(*this);
}

} // namespace engine
