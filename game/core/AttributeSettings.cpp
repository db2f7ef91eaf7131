/*
 * Registers the attribute record and adds its type to the base fields.
 */
#include "core/AttributeSettings.h"

#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(AttributeSettings);

void AttributeSettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    Field(v, "AttributeType", AttributeType);
}
