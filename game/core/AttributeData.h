#pragma once
// One change of an attribute: a booster adds Value to it for Duration seconds.
#include <string>

#include "engine/scene/FieldVisitor.h"

struct AttributeData {
    std::string AttributeID; // the "Attribute" record changed
    float Value = 0.0f;      // added to the attribute; 0.2 means +20 %
    float Duration = 0.0f;   // s; above 0 the change expires, otherwise it lasts until it is taken back

    void Fields(engine::FieldVisitor& v);
};
