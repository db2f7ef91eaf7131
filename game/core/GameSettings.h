#pragma once
// The game's one global tuning record (Settings/GameSettings.json): lives, the difficulties, the player-speak
// messages, look sensitivities, security, coins, the rate-us prompt, the external addresses and the languages. It
// is not part of a category; the settings catalogue loads it from its own file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EControlType.h"
#include "core/EDifficulty.h"
#include "core/FloatRange.h"
#include "core/IMessagePayload.h"
#include "core/SettingsReader.h"
#include "engine/assets/Sprite.h"

// The date and time of day the game takes place at (the morning of Christmas Eve).
struct StartTimeSettings {
    int Day = 24;
    int Month = 12;
    int Hours = 6;
    int Minutes = 0;
    int Seconds = 0;

    void Fields(engine::FieldVisitor& v);
};

struct DifficultySettings {
    EDifficulty Type = EDifficulty::Practice;
    int LabelID = 0;       // text: the difficulty's name
    int DescriptionID = 0; // text
    const engine::Sprite* Icon = nullptr;
    float AISpeedBonus = 0.0f;
    int NumberOfRobots = 0;          // shown on the difficulty choice; the level's spawn points decide
    float MinWishesToFulfill = 0.7f; // fraction of the wish list, 0..1

    void Fields(engine::FieldVisitor& v);
};

struct TextsSettings {
    int StartTextID = 0;
    int RespawnTextID = 0;
    int EnemyKnockedDownTextID = 0; // "{0}" takes the number

    void Fields(engine::FieldVisitor& v);
};

// Something the player says to themself during a game.
struct MessageSettings : IMessagePayload {
    std::string Text;         // the English words, for whoever edits the data
    int TextID = 0;           // the text shown
    float DisplayTime = 0.0f; // s on screen
    float Delay = 0.0f;       // s from scheduling to delivery

    void Fields(engine::FieldVisitor& v);
};

struct InteractiveObjectSettings {
    float ScanDistance = 3.0f;        // m the player looks for objects within
    float InteractiveDistance = 2.0f; // m
    float EffectRange = 10.0f;        // m from the player within which a faced object shows its effect

    void Fields(engine::FieldVisitor& v);
};

struct SensitivitySettings {
    FloatRange Range{1.0f, 50.0f}; // allowed values
    float Default = 15.0f;

    void Fields(engine::FieldVisitor& v);
};

struct PlayerSettings {
    float WalkSpeed = 4.0f;   // m/s
    float CrouchSpeed = 2.0f; // m/s
    SensitivitySettings LookMouse;
    SensitivitySettings LookTouch;
    float ParalyseRange = 2.0f; // m

    void Fields(engine::FieldVisitor& v);
};

struct PickupSettings {
    float EffectRange = 15.0f; // m from the player within which a pickup shows its effect

    void Fields(engine::FieldVisitor& v);
};

struct RateUsSettings {
    int DisplayAfter = 6; // further attempts before the prompt is first due
    int PostponeBy = 9;   // further attempts a postponement adds

    void Fields(engine::FieldVisitor& v);
};

// The addresses the menus open outside the game (terms, privacy, social pages, store pages). An empty one hides the
// button that would open it. Each is an http(s), mailto or market address.
struct LinksSettings {
    std::string TermsOfUse;    // the legal dialog and the options list
    std::string PrivacyPolicy; // the legal dialog and the options list
    std::string GameWebsite;   // the options list's contact entry
    std::string Instagram;     // the start view's social buttons
    std::string YouTube;
    std::string Store;     // this game's page in the store, for rating it
    std::string MoreGames; // the store page the start view's more-games button leads to

    void Fields(engine::FieldVisitor& v);
};

struct SecuritSettings {
    float AlarmDuration = 10.0f;         // s an alarm raised by a camera lasts
    float DeactivationDuration = 120.0f; // s security stays off after the console is used

    void Fields(engine::FieldVisitor& v);
};

struct CoinsSettings {
    std::string CoinID;       // the coin's inventory item
    int MaxConinsToSpawn = 3; // most coins placed in a game

    void Fields(engine::FieldVisitor& v);
};

struct LocalizationSettings {
    std::string LanguageID; // "en", "cs", "pt", "ru", "uk"
    const engine::Font* Font = nullptr;

    void Fields(engine::FieldVisitor& v);
};

class GameSettings {
public:
    int BasicStartLives = 3;
    int MaxLives = 4;
    StartTimeSettings StartTime;
    std::vector<DifficultySettings> Dificulties;
    TextsSettings Texts;
    std::vector<MessageSettings> Messages; // in the order a game says them
    InteractiveObjectSettings InteractiveObjects;
    PlayerSettings Player;
    PickupSettings Pickups;
    RateUsSettings RateUs;
    LinksSettings Links;
    SecuritSettings Security;
    CoinsSettings Coins;
    std::vector<LocalizationSettings> Localizations;

    // The first entry of that type, or none.
    const DifficultySettings* GetDificultySettings(EDifficulty type) const;
    // Touch sensitivity on a phone, mouse sensitivity otherwise.
    const SensitivitySettings& GetLookSensitivity(EControlType controlType) const;
    const LocalizationSettings* GetLocalization(std::string_view languageID) const;

    void Fields(engine::FieldVisitor& v);

    // The file holds the record's fields at its top. None, without a log line, when the file is missing; none with
    // one when it cannot be parsed.
    static std::unique_ptr<GameSettings> Read(const std::string& path, SettingsReferences* references = nullptr);
    static std::unique_ptr<GameSettings> Parse(std::string_view text, const std::string& source,
                                               SettingsReferences* references = nullptr);

private:
    static std::unique_ptr<GameSettings> FromDocument(const engine::DataDocument& doc, SettingsReferences* references);
};
