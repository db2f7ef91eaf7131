/*
 * Registers the emote record and adds sounds to the base fields.
 */
#include "core/EmoteSettings.h"

#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(EmoteSettings);

void EmoteSettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    Field(v, "Sounds", Sounds);
}
