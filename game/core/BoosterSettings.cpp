/*
 * Registers the booster record, whose modifiers are a list of AttributeData.
 */
#include "core/BoosterSettings.h"

#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(BoosterSettings);

void BoosterSettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    Field(v, "Modifiers", Modifiers);
}
