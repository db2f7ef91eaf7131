/*
 * Registers the inventory item record, adding a hidden flag to ItemSettings' fields.
 */
#include "core/InventoryItemSettings.h"

#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(InventoryItemSettings);

void InventoryItemSettings::Fields(engine::FieldVisitor& v) {
    ItemSettings::Fields(v);
    Field(v, "IsHidden", m_IsHidden);
}
