/*
 * Exposes a widget's minimum, preferred and flexible sizes and its ignore flag as named fields,
 * and calls RectTransform::Require for itself on waking; it does no arranging of its own.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Fields(FieldVisitor& v) {
    Field(v, "MinWidth", MinWidth);
    Field(v, "MinHeight", MinHeight);
    Field(v, "PreferredWidth", PreferredWidth);
    Field(v, "PreferredHeight", PreferredHeight);
    Field(v, "FlexibleWidth", FlexibleWidth);
    Field(v, "FlexibleHeight", FlexibleHeight);
    Field(v, "IgnoreLayout", IgnoreLayout);
}

void LayoutElement::OnAwake() {
    RectTransform::Require(*this);
}

} // namespace engine
