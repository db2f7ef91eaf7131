/*
 * Registers the agent record and hands its fields to a visitor under their data keys, with
 * references to other records held as ID strings.
 */
#include "core/AgentSettings.h"

#include "core/AbilitySettings.h"
#include "core/EmoteSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/SettingsReader.h"
#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(AgentSettings);

void AgentSettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    Field(v, "Template", Template);
    Field(v, "Speed", Speed);
    Field(v, "RunSpeed", RunSpeed);
    Field(v, "CrouchSpeed", CrouchSpeed);
    Field(v, "EmoteReuseTime", EmoteReuseTime);
    // The template argument names the record type that the ID string refers to.
    SettingsIDField<InventoryItemSettings>(v, "MeleeWeaponID", MeleeWeaponID);
    Field(v, "ChatIcons", ChatIcons);
    SettingsIDField<EmoteSettings>(v, "PlayerInBoxEmoteID", PlayerInBoxEmoteID);
    SettingsIDField<AbilitySettings>(v, "Abilities", Abilities);
}
