/*
 * Registers the ability settings and lists their fields by name for a visitor, the base class's
 * first.
 */
#include "core/AbilitySettings.h"

#include "core/InventoryItemSettings.h"
#include "core/SettingsReader.h"
#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(AbilitySettings);

void AbilitySettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    Field(v, "Type", Type);
    Field(v, "Duration", Duration);
    Field(v, "Cooldown", Cooldown);
    Field(v, "Range", Range);
    // An ID that refers to an inventory item's settings, hence the typed helper instead of plain
    // Field.
    SettingsIDField<InventoryItemSettings>(v, "ItemID", ItemID);
    Field(v, "Template", Template);
    Field(v, "ActivationSound", ActivationSound);
}
