/*
 * Registers an item type that inherits its category and fields unchanged.
 */
#include "core/ConsumableItemSettings.h"

#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(ConsumableItemSettings);
