/*
 * Registers NPCSettings as a record kind that settings files can name.
 */
#include "core/NPCSettings.h"

#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(NPCSettings);
