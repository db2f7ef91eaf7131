/*
 * Registers the gift record and visits its pickup rules after the base fields.
 */
#include "core/ItemSettings.h"

#include "core/InventoryItemSettings.h"
#include "core/SettingsReader.h"
#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(ItemSettings);

void ItemSettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    // InventoryItemSettings derives from this class, so its header is included here and not in
    // ItemSettings.h.
    SettingsIDField<InventoryItemSettings>(v, "RequiredItems", RequiredItems);
    SettingsIDField<ItemSettings>(v, "ConflictingItem", ConflictingItem);
    Field(v, "PickupDistance", PickupDistance);
    Field(v, "IsOptional", IsOptional);
    Field(v, "IsHeavyObject", IsHeavyObject);
    Field(v, "Template", Template);
}
