/*
 * Visits one attribute change, whose ID is tied to AttributeSettings records.
 */
#include "core/AttributeData.h"

#include "core/AttributeSettings.h"
#include "core/SettingsReader.h"

void AttributeData::Fields(engine::FieldVisitor& v) {
    SettingsIDField<AttributeSettings>(v, "AttributeID", AttributeID);
    Field(v, "Value", Value);
    Field(v, "Duration", Duration);
}
