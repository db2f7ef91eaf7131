/*
 * Loads the global tuning record and answers lookups in it. Read and Parse differ just in where
 * the document comes from; both pass it to FromDocument, which runs a SettingsReader over the
 * record's Fields. Each nested group has a Fields method of its own, so the data nests the same
 * way as the structs. The lookups return pointers or references into the record, which therefore
 * has to outlive their use.
 */
#include "core/GameSettings.h"

#include "core/InventoryItemSettings.h"
#include "engine/core/Log.h"
#include "engine/data/DataNode.h"

// The quoted keys here and in the methods below are the data format: a member can be renamed
// freely, but a changed key no longer matches existing files.
void StartTimeSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "Day", Day);
    Field(v, "Month", Month);
    Field(v, "Hours", Hours);
    Field(v, "Minutes", Minutes);
    Field(v, "Seconds", Seconds);
}

void DifficultySettings::Fields(engine::FieldVisitor& v) {
    Field(v, "Type", Type);
    Field(v, "LabelID", LabelID);
    Field(v, "DescriptionID", DescriptionID);
    Field(v, "Icon", Icon);
    Field(v, "AISpeedBonus", AISpeedBonus);
    Field(v, "NumberOfRobots", NumberOfRobots);
    Field(v, "MinWishesToFulfill", MinWishesToFulfill);
}

void TextsSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "StartTextID", StartTextID);
    Field(v, "RespawnTextID", RespawnTextID);
    Field(v, "EnemyKnockedDownTextID", EnemyKnockedDownTextID);
}

void MessageSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "Text", Text);
    Field(v, "TextID", TextID);
    Field(v, "DisplayTime", DisplayTime);
    Field(v, "Delay", Delay);
}

void InteractiveObjectSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "ScanDistance", ScanDistance);
    Field(v, "InteractiveDistance", InteractiveDistance);
    Field(v, "EffectRange", EffectRange);
}

void SensitivitySettings::Fields(engine::FieldVisitor& v) {
    Field(v, "Range", Range);
    Field(v, "Default", Default);
}

// LookMouse and LookTouch share one struct, so each is a nested group with its own Range and
// Default; GetLookSensitivity picks between them.
void PlayerSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "WalkSpeed", WalkSpeed);
    Field(v, "CrouchSpeed", CrouchSpeed);
    Field(v, "LookMouse", LookMouse);
    Field(v, "LookTouch", LookTouch);
    Field(v, "ParalyseRange", ParalyseRange);
}

void PickupSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "EffectRange", EffectRange);
}

void RateUsSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "DisplayAfter", DisplayAfter);
    Field(v, "PostponeBy", PostponeBy);
}

void LinksSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "TermsOfUse", TermsOfUse);
    Field(v, "PrivacyPolicy", PrivacyPolicy);
    Field(v, "GameWebsite", GameWebsite);
    Field(v, "Instagram", Instagram);
    Field(v, "YouTube", YouTube);
    Field(v, "Store", Store);
    Field(v, "MoreGames", MoreGames);
}

void SecuritSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "AlarmDuration", AlarmDuration);
    Field(v, "DeactivationDuration", DeactivationDuration);
}

void CoinsSettings::Fields(engine::FieldVisitor& v) {
    // Kept as an ID string tied to InventoryItemSettings, not as a pointer to the coin's record.
    SettingsIDField<InventoryItemSettings>(v, "CoinID", CoinID);
    Field(v, "MaxConinsToSpawn", MaxConinsToSpawn);
}

void LocalizationSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "LanguageID", LanguageID);
    Field(v, "Font", Font);
}

// The result points into the Dificulties vector, so changing that vector can leave it dangling.
// Callers must handle null for a type that has no entry.
const DifficultySettings* GameSettings::GetDificultySettings(EDifficulty type) const {
    for (const DifficultySettings& difficulty : Dificulties) {
        if (difficulty.Type == type) return &difficulty;
    }
    return nullptr;
}

// Anything but Touch falls to the mouse values, so this lookup has no failure case.
const SensitivitySettings& GameSettings::GetLookSensitivity(EControlType controlType) const {
    return controlType == EControlType::Touch ? Player.LookTouch : Player.LookMouse;
}

// The match is exact and case-sensitive: "EN" does not find "en". The first of several equal
// entries wins, and null means the language is not listed.
const LocalizationSettings* GameSettings::GetLocalization(std::string_view languageID) const {
    for (const LocalizationSettings& localization : Localizations) {
        if (localization.LanguageID == languageID) return &localization;
    }
    return nullptr;
}

// Unlike the category records, this one has no base Fields to call first.
void GameSettings::Fields(engine::FieldVisitor& v) {
    Field(v, "BasicStartLives", BasicStartLives);
    Field(v, "MaxLives", MaxLives);
    Field(v, "StartTime", StartTime);
    Field(v, "Dificulties", Dificulties);
    Field(v, "Texts", Texts);
    Field(v, "Messages", Messages);
    Field(v, "InteractiveObjects", InteractiveObjects);
    Field(v, "Player", Player);
    Field(v, "Pickups", Pickups);
    Field(v, "RateUs", RateUs);
    Field(v, "Links", Links);
    Field(v, "Security", Security);
    Field(v, "Coins", Coins);
    Field(v, "Localizations", Localizations);
}

// The document lives until this function returns, which covers the reader's whole use of its root
// node.
std::unique_ptr<GameSettings> GameSettings::Read(const std::string& path, SettingsReferences* references) {
    std::unique_ptr<engine::DataDocument> doc = SettingsReader::LoadDocument(path);
    return doc ? FromDocument(*doc, references) : nullptr;
}

// The source string stands in for a path and names the text in error messages.
std::unique_ptr<GameSettings> GameSettings::Parse(std::string_view text, const std::string& source,
                                                  SettingsReferences* references) {
    std::unique_ptr<engine::DataDocument> doc = SettingsReader::ParseDocument(text, source);
    return doc ? FromDocument(*doc, references) : nullptr;
}

std::unique_ptr<GameSettings> GameSettings::FromDocument(const engine::DataDocument& doc,
                                                         SettingsReferences* references) {
    // Text can parse well and still have the wrong shape, such as a list at the top, so this case
    // logs its own error.
    if (!doc.Root().IsObject()) {
        engine::Log::Error(doc.Source() + ": the game settings are one object of fields");
        return nullptr;
    }
    // Members begin with the defaults from their declarations, such as 3 for BasicStartLives,
    // before the reader visits them.
    auto settings = std::make_unique<GameSettings>();
    SettingsReader reader(doc.Root(), doc.Source(), references);
    settings->Fields(reader);
    // Has to follow Fields, since a key counts as used once a field has asked for it.
    reader.CheckUnusedKeys();
    return settings;
}
