/*
 * Checks the settings catalogue from single records up to whole folders of files: how identifiers
 * are built and looked up, what fresh records hold, how ranges draw values, and what is reported
 * when data is bad. Tests that need a catalogue point the asset roots at a small fixture folder
 * first, and the catalogue then loads on first use. Others hand JSON text straight to the parsers
 * and need no files. Log capture runs through the loading tests, because the number and wording of
 * the lines are part of what is promised. The defaults tested for fresh records are also what a
 * record keeps when one of its fields cannot be read.
 */
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AbilitySettings.h"
#include "core/AgentSettings.h"
#include "core/ConsumableItemSettings.h"
#include "core/EmoteSettings.h"
#include "core/FloatRange.h"
#include "core/GameSettings.h"
#include "core/IntRange.h"
#include "core/InventoryItemSettings.h"
#include "core/ItemSettings.h"
#include "core/NPCSettings.h"
#include "core/PersonSettings.h"
#include "core/SettingsAsset.h"
#include "core/SettingsManager.h"
#include "core/Sounds.h"
#include "core/WishPriorityRange.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::LogCapture;

namespace {

const std::string FIXTURES = std::string(MERROWBY_FIXTURES_DIR) + "/settings/";

// Keeps the order of the records, so comparing the result checks order and duplicates as well as
// content.
std::vector<std::string> IDs(const std::vector<const Settings*>& records) {
    std::vector<std::string> ids;
    for (const Settings* record : records) {
        ids.push_back(record->ID());
    }
    return ids;
}

// --- Lookups in a small catalogue ------------------------------------------------------------------------------

class CatalogueTest : public SettingsFixture {
protected:
    // The base set-up must come first, since it saves the roots that UseAssets is about to
    // replace.
    void SetUp() override {
        SettingsFixture::SetUp();
        UseAssets(FIXTURES + "catalogue");
    }
};

// The category comes from the record and not from the file that held it. Duplicates are kept in
// the list, and a category nobody knows gives an empty list rather than an error.
TEST_F(CatalogueTest, Catalogue_FilesEveryRecordUnderItsOwnCategoryInLoadOrder) {
    SettingsManager& settings = SettingsManager::Instance();
    // The inventory-item file loads before the item file; each record goes to its own category.
    EXPECT_EQ(IDs(settings.GetCategory("Item")),
              (std::vector<std::string>{"Item.Sock", "Item.Teddy", "Item.Candy", "Item.Teddy"}));
    EXPECT_EQ(IDs(settings.GetCategory("InventoryItem")),
              (std::vector<std::string>{"InventoryItem.Coin", "InventoryItem.Key"}));
    EXPECT_NE(SettingsManager::GetSettings<ItemSettings>("Item.Sock"), nullptr);
    EXPECT_TRUE(settings.GetCategory("Weather").empty());
    EXPECT_TRUE(settings.GetCategory("").empty());
}

// Lookups match the whole identifier, including its case, and succeed only if the record is of the
// kind asked for or of a kind derived from it.
TEST_F(CatalogueTest, Catalogue_LooksUpByIdentifierAndKind) {
    struct Case {
        const char* id;
        int nameID; // 0: no record expected
    };
    const Case items[] = {
        {"Item.Teddy", 1},         // the first of two records with one identifier wins
        {"Item.Candy", 2},         // a consumable is an item
        {"InventoryItem.Coin", 5}, // an inventory item is an item too
        {"", 0},
        {"Teddy", 0},
        {"Item.teddy", 0},
        {"Item.Teddy.Red", 0},
        {"Toy.Teddy", 0},
        {"Item.", 0},
    };
    for (const Case& c : items) {
        const ItemSettings* item = SettingsManager::GetSettings<ItemSettings>(c.id);
        // Zero stands for no record in the table, so records meant to be found here need a name
        // number other than 0.
        EXPECT_EQ(item ? item->NameID() : 0, c.nameID) << c.id;
    }
    // A record of another kind gives none.
    EXPECT_EQ(SettingsManager::GetSettings<InventoryItemSettings>("Item.Teddy"), nullptr);
    // The records in these checks do exist; it is the kind asked for that makes the lookup give
    // null.
    EXPECT_EQ(SettingsManager::GetSettings<ConsumableItemSettings>("Item.Teddy"), nullptr);
    EXPECT_EQ(SettingsManager::GetSettings<AgentSettings>("Item.Candy"), nullptr);
    const auto* coin = SettingsManager::GetSettings<InventoryItemSettings>("InventoryItem.Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->IsHidden());
    const auto* shopper = SettingsManager::GetSettings<AgentSettings>("Agent.Shopper");
    ASSERT_NE(shopper, nullptr);
    // An NPC is filed with the agents and can be fetched as one, yet it keeps its own type
    // underneath.
    EXPECT_NE(dynamic_cast<const NPCSettings*>(shopper), nullptr);
    EXPECT_EQ(shopper->EmoteReuseTime.Min, 30.0f);
    EXPECT_EQ(shopper->EmoteReuseTime.Max, 60.0f);
}

TEST_F(CatalogueTest, Catalogue_ListsRecordsOfAKindInCatalogueOrder) {
    // The list starts with a null entry to show that GetCategory adds to the vector and does not
    // clear it. One entry plus the four items makes five.
    std::vector<const ItemSettings*> items{nullptr};
    SettingsManager::GetCategory<ItemSettings>("Item", items);
    ASSERT_EQ(items.size(), 5u); // appended after what was there
    EXPECT_EQ(items[0], nullptr);
    EXPECT_EQ(items[1]->ID(), "Item.Sock");
    // The last entry is the second Item.Teddy, with name number 3. Listing shows it, although a
    // lookup by identifier gives only the first, with number 1.
    EXPECT_EQ(items[4]->NameID(), 3);

    // The kind asked for also filters the list: of the four records in the category, only the
    // consumable comes back.
    std::vector<const ConsumableItemSettings*> sweets;
    SettingsManager::GetCategory<ConsumableItemSettings>("Item", sweets);
    ASSERT_EQ(sweets.size(), 1u);
    EXPECT_EQ(sweets[0]->ID(), "Item.Candy");

    std::vector<const Settings*> none;
    SettingsManager::GetCategory<Settings>("Weather", none);
    EXPECT_TRUE(none.empty());
}

// Repeated calls must not load again, or the lines counted here would double. The catalogue folder
// leaves out four category files on purpose, and those are the only complaints expected.
TEST_F(CatalogueTest, Catalogue_LoadsOnceAndReportsEachMissingCategoryFile) {
    LogCapture log;
    SettingsManager::Initialize();
    SettingsManager::Initialize();
    SettingsManager::Instance();
    for (const char* missing : {"Attributes", "Boosters", "Persons", "Emotes"}) {
        EXPECT_EQ(log.Count(std::string("Missing Settings Settings/Settings_") + missing + ".json"), 1u) << missing;
    }
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(SettingsManager::Instance().GetCategory("Person").empty());
    // The fixture's game settings say 2 where a fresh object has 3, so the file was really read.
    EXPECT_EQ(SettingsManager::Instance().GameSettings().BasicStartLives, 2);
}

// These lookups give the first entry that matches, and null where nothing does. No other
// difficulty or language is put in its place.
TEST_F(CatalogueTest, GameSettings_FindsDifficultiesSensitivitiesAndLanguages) {
    const GameSettings& game = SettingsManager::Instance().GameSettings();
    const DifficultySettings* easy = game.GetDificultySettings(EDifficulty::Easy);
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->LabelID, 11); // the first of two entries
    EXPECT_EQ(easy->MinWishesToFulfill, 0.5f);
    ASSERT_NE(game.GetDificultySettings(EDifficulty::Hard), nullptr);
    EXPECT_EQ(game.GetDificultySettings(EDifficulty::Hard)->MinWishesToFulfill, 0.7f);
    EXPECT_EQ(game.GetDificultySettings(EDifficulty::Normal), nullptr);

    // Addresses are compared because the call must return the settings' own field and not a copy
    // or the other control's.
    EXPECT_EQ(&game.GetLookSensitivity(EControlType::Touch), &game.Player.LookTouch);
    EXPECT_EQ(&game.GetLookSensitivity(EControlType::KeyboardMouse), &game.Player.LookMouse);
    EXPECT_EQ(game.GetLookSensitivity(EControlType::Touch).Default, 20.0f);
    EXPECT_EQ(game.GetLookSensitivity(EControlType::Touch).Range.Max, 40.0f);
    EXPECT_EQ(game.GetLookSensitivity(EControlType::KeyboardMouse).Default, 8.0f);
    EXPECT_EQ(game.GetLookSensitivity(EControlType::KeyboardMouse).Range.Max, 50.0f);

    ASSERT_NE(game.GetLocalization("en"), nullptr);
    EXPECT_EQ(game.GetLocalization("en")->LanguageID, "en");
    EXPECT_EQ(game.GetLocalization("de"), nullptr);
    EXPECT_EQ(game.GetLocalization(""), nullptr);
}

// --- Identifiers ---------------------------------------------------------------------------------------------

TEST(SettingsIdentifiers, Identifiers_AreCategoryDotName) {
    // The category is everything before the first dot. Item.Teddy.Red therefore belongs to Item,
    // and text without a dot is taken whole, so Teddy becomes a category that has no records.
    struct Case {
        const char* id;
        const char* category;
    };
    for (const Case& c : {Case{"Item.Teddy", "Item"}, Case{"Item.Teddy.Red", "Item"}, Case{"", ""}, Case{".Teddy", ""},
                          Case{"Teddy", "Teddy"}}) {
        EXPECT_EQ(SettingsManager::GetCategoryFromID(c.id), c.category) << c.id;
    }
    // The path is made by adding a plain s to the category, whatever the English plural. A file
    // named with the correct plural would not be found.
    EXPECT_EQ(SettingsManager::GetCategoryPath("Ability"), "Settings/Settings_Abilitys.json");
    EXPECT_EQ(SettingsManager::GetCategoryPath("InventoryItem"), "Settings/Settings_InventoryItems.json");

    std::vector<std::string> categories(SettingsManager::GetAllCategories().begin(),
                                        SettingsManager::GetAllCategories().end());
    // The order matters too, because the files load in this order, and with it which of two equal
    // identifiers comes first.
    EXPECT_EQ(categories, (std::vector<std::string>{"Ability", "Agent", "Attribute", "Booster", "InventoryItem", "Item",
                                                    "Person", "Emote"}));

    // Kinds that do not name a category of their own belong to their base kind's.
    NPCSettings shopper;
    shopper.SetName("Shopper");
    ConsumableItemSettings candy;
    candy.SetName("Candy");
    InventoryItemSettings key;
    key.SetName("Key");
    EXPECT_EQ(shopper.ID(), "Agent.Shopper");
    EXPECT_EQ(candy.ID(), "Item.Candy");
    EXPECT_EQ(key.ID(), "InventoryItem.Key");
    // The identifier follows the name at once when a record is renamed.
    key.SetName("RedKey");
    EXPECT_EQ(key.ID(), "InventoryItem.RedKey");
    // A record without a name keeps the dot after its category.
    EXPECT_EQ(EmoteSettings().ID(), "Emote.");
}

// A catalogue can be filled in code, from single records or from a parsed file, and the static
// lookups then use it as they would a loaded one.
TEST_F(CatalogueTest, Catalogue_BuiltByHandFilesAddedRecords) {
    SettingsManager& settings = SettingsManager::CreateEmpty();
    auto emote = std::make_unique<EmoteSettings>();
    emote->SetName("Alert");
    // Ownership passes to the catalogue here, so the local pointer must not be used afterwards.
    settings.Add(std::move(emote));
    settings.Add(SettingsAsset::Parse(R"({ "records": [ { "type": "PersonSettings", "ID": "Nora" } ] })", "test"));
    EXPECT_NE(SettingsManager::GetSettings<EmoteSettings>("Emote.Alert"), nullptr);
    EXPECT_NE(SettingsManager::GetSettings<PersonSettings>("Person.Nora"), nullptr);
    EXPECT_TRUE(settings.GetCategory("Item").empty()); // nothing was loaded from the assets
    // The game settings are there even with no file read, at their fresh value of 4 lives.
    EXPECT_EQ(settings.GameSettings().MaxLives, 4);
}

// --- Fresh records -------------------------------------------------------------------------------------------

TEST(SettingsDefaults, FreshRecords_HaveTheirDefaults) {
    // A field that is missing from a file or cannot be read keeps these values, so changing a
    // default also changes the records that do not set that field.
    GameSettings game;
    EXPECT_EQ(game.BasicStartLives, 3);
    EXPECT_EQ(game.MaxLives, 4);
    EXPECT_EQ(game.StartTime.Day, 24);
    EXPECT_EQ(game.StartTime.Month, 12);
    EXPECT_EQ(game.StartTime.Hours, 6);
    EXPECT_EQ(game.StartTime.Minutes, 0);
    EXPECT_EQ(game.StartTime.Seconds, 0);
    EXPECT_TRUE(game.Dificulties.empty());
    // With no entries at all the lookups give null, so callers have to be ready for that on fresh
    // settings.
    EXPECT_EQ(game.GetDificultySettings(EDifficulty::Practice), nullptr);
    EXPECT_EQ(game.GetLocalization("en"), nullptr);
    EXPECT_EQ(game.InteractiveObjects.ScanDistance, 3.0f);
    EXPECT_EQ(game.InteractiveObjects.InteractiveDistance, 2.0f);
    EXPECT_EQ(game.InteractiveObjects.EffectRange, 10.0f);
    EXPECT_EQ(game.Player.WalkSpeed, 4.0f);
    EXPECT_EQ(game.Player.CrouchSpeed, 2.0f);
    EXPECT_EQ(game.Player.ParalyseRange, 2.0f);
    // Both controls start out alike; the files are what set them apart.
    for (const SensitivitySettings* look : {&game.Player.LookMouse, &game.Player.LookTouch}) {
        EXPECT_EQ(look->Range.Min, 1.0f);
        EXPECT_EQ(look->Range.Max, 50.0f);
        EXPECT_EQ(look->Default, 15.0f);
    }
    EXPECT_EQ(game.Pickups.EffectRange, 15.0f);
    EXPECT_EQ(game.RateUs.DisplayAfter, 6);
    EXPECT_EQ(game.RateUs.PostponeBy, 9);
    EXPECT_EQ(game.Security.AlarmDuration, 10.0f);
    EXPECT_EQ(game.Security.DeactivationDuration, 120.0f);
    EXPECT_EQ(game.Coins.MaxConinsToSpawn, 3);
    EXPECT_EQ(game.Coins.CoinID, "");
    EXPECT_EQ(DifficultySettings().MinWishesToFulfill, 0.7f);

    AgentSettings agent;
    EXPECT_EQ(agent.Speed, 2.0f);
    EXPECT_EQ(agent.RunSpeed, 4.0f);
    EXPECT_EQ(agent.CrouchSpeed, 0.0f);
    EXPECT_EQ(agent.EmoteReuseTime.Min, 120.0f);
    EXPECT_EQ(agent.EmoteReuseTime.Max, 300.0f);
    EXPECT_EQ(agent.Template, nullptr);
    EXPECT_TRUE(agent.Abilities.empty());

    WishListItem wish;
    // A wish starts with the full span of priorities, while a range made on its own covers only
    // VeryLow. The wish therefore widens the range's own default.
    EXPECT_EQ(wish.Priority.Min, EWishPriority::VeryLow);
    EXPECT_EQ(wish.Priority.Max, EWishPriority::VeryHigh);
    EXPECT_EQ(WishPriorityRange().Min, EWishPriority::VeryLow);
    EXPECT_EQ(WishPriorityRange().Max, EWishPriority::VeryLow);

    ItemSettings item;
    EXPECT_EQ(item.NameID(), 0);
    EXPECT_EQ(item.Icon(), nullptr);
    EXPECT_FALSE(item.IsHeavyObject);
    EXPECT_FALSE(InventoryItemSettings().IsHidden());
    EXPECT_EQ(AbilitySettings().Type, EAbility::Unknown);
}

TEST(SettingsRanges, RangesAndSounds_DrawAsTheGameExpects) {
    // A fixed seed gives the same draws in each run, so a failure can be repeated.
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        // Whole-number draws leave out the upper end: 1 to 2 gives 1, and 0 to 3 gives 0, 1 or 2.
        // Equal ends give that one value. To draw up to 3, the range has to end at 4.
        EXPECT_EQ(IntRange(1, 2).GetRandomValue(), 1);
        EXPECT_EQ(IntRange(3, 3).GetRandomValue(), 3);
        int amount = IntRange(0, 3).GetRandomValue();
        EXPECT_TRUE(amount >= 0 && amount < 3) << amount;
        float time = FloatRange(120.0f, 300.0f).GetRandomValue();
        // Unlike whole numbers, a float draw may also land on its upper end.
        EXPECT_TRUE(time >= 120.0f && time <= 300.0f) << time;
        // Priorities draw as whole numbers do, so the upper one is left out and High to VeryHigh
        // gives High.
        EXPECT_EQ(WishPriorityRange(EWishPriority::High, EWishPriority::VeryHigh).GetRandomValue(),
                  EWishPriority::High);
    }
    // Testing for membership includes both ends, although drawing does not: 5 is in the range 2 to
    // 5 but is not drawn from it.
    EXPECT_TRUE(IntRange(2, 5).IsInRange(5));
    EXPECT_TRUE(IntRange(2, 5).IsInRange(2));
    EXPECT_FALSE(IntRange(2, 5).IsInRange(6));
    EXPECT_TRUE(FloatRange(1.0f, 50.0f).IsInRange(50.0f));
    EXPECT_FALSE(FloatRange(1.0f, 50.0f).IsInRange(0.5f));
    engine::AudioClip first, second;
    Sounds sounds;
    // Having no clips is allowed and gives null, which the caller has to expect.
    EXPECT_EQ(sounds.GetRandomClip(), nullptr);
    sounds.Clips = {&first};
    EXPECT_EQ(sounds.GetRandomClip(), &first);
    sounds.Clips.push_back(&second);
    // A hundred draws from two clips are ample for both to turn up, which shows that the choice is
    // not stuck on one of them.
    std::set<const engine::AudioClip*> played;
    for (int i = 0; i < 100; ++i)
        played.insert(sounds.GetRandomClip());
    EXPECT_EQ(played, (std::set<const engine::AudioClip*>{&first, &second}));

    WishPriorityRange normalToHigh(EWishPriority::Normal, EWishPriority::High);
    EXPECT_TRUE(normalToHigh.IsInRange(EWishPriority::High));
    EXPECT_FALSE(normalToHigh.IsInRange(EWishPriority::VeryHigh));
    EXPECT_FALSE(normalToHigh.IsInRange(EWishPriority::Low));
}

// --- Bad files -----------------------------------------------------------------------------------------------

TEST(SettingsLoading, BadRecords_AreReportedWithTheFileAndTheRecord) {
    // One row is one fault and the single line it must cause. An empty list of loaded records is
    // not the same as a refused file, which is why fileLoads is kept apart.
    struct Case {
        std::string text;
        const char* message;             // the one error line holds this
        std::vector<std::string> loaded; // identifiers of the records that still load
        bool fileLoads = true;
    };
    // This sound record sits beside most of the broken ones to show that one fault does not take
    // its neighbours with it.
    const std::string good = R"({ "type": "ItemSettings", "ID": "Ball" })";
    // Three levels of damage are covered. Malformed text, or a file without its list of records,
    // is refused whole. A record with no usable type or ID is dropped. A bad or unknown field is
    // only reported, and its record still loads. Records are numbered from 0 until their full
    // identifier is known, and the messages use that afterwards.
    const Case cases[] = {
        {R"({ "records": [ { "type": "ItemSettings", "ID": "Ball" }, ] })",
         "Settings/Settings_Items.json: malformed data",
         {},
         false},
        {R"([ { "type": "ItemSettings", "ID": "Ball" } ])",
         "Settings/Settings_Items.json: a settings file holds",
         {},
         false},
        {R"({ "record": [] })", "Settings/Settings_Items.json: a settings file holds", {}, false},
        {R"({ "records": [], "version": 2 })", "Settings/Settings_Items.json: unknown field \"version\"", {}},
        {R"({ "records": [ { "type": "ItemSetings", "ID": "Teddy" }, )" + good + "] }",
         "Settings/Settings_Items.json: record 0 \"Teddy\": unknown record type \"ItemSetings\"",
         {"Item.Ball"}},
        {R"({ "records": [ )" + good + R"(, { "ID": "Teddy" } ] })",
         "Settings/Settings_Items.json: record 1 \"Teddy\": no \"type\"",
         {"Item.Ball"}},
        {R"({ "records": [ { "type": "ItemSettings", "NameID": 4 }, )" + good + "] }",
         "Settings/Settings_Items.json: record 0: no \"ID\"",
         {"Item.Ball"}},
        {R"({ "records": [ "Teddy", )" + good + "] }",
         "Settings/Settings_Items.json: record 0: expected an object, found a string",
         {"Item.Ball"}},
        {R"({ "records": [ { "type": "ItemSettings", "ID": "Bike", "PickupDistance": "far" }, )" + good + "] }",
         "Settings/Settings_Items.json: Item.Bike, field \"PickupDistance\": expected a number",
         {"Item.Bike", "Item.Ball"}},
        {R"({ "records": [ { "type": "ItemSettings", "ID": "Bike", "Colour": "red" } ] })",
         "Settings/Settings_Items.json: Item.Bike: unknown field \"Colour\"",
         {"Item.Bike"}},
        {R"({ "records": [ { "type": "AbilitySettings", "ID": "Blink", "Type": "Teleport" } ] })",
         "Settings/Settings_Items.json: Ability.Blink, field \"Type\": unknown value \"Teleport\"",
         {"Ability.Blink"}},
        {R"({ "records": [ { "type": "PersonSettings", "ID": "Nora", "Generator": [ { "Amount": 2 } ] } ] })",
         "Settings/Settings_Items.json: Person.Nora, field \"Generator\"[0], field \"Amount\": expected an object",
         {"Person.Nora"}},
        {R"({ "records": [ { "type": "ItemSettings", "ID": "Bike", "Icon": "../secret.png" } ] })",
         "Settings/Settings_Items.json: Item.Bike, field \"Icon\": refused asset path",
         {"Item.Bike"}},
        {R"({ "records": [ { "type": "ItemSettings", "ID": "Bike", "RequiredItems": "InventoryItem.Key" } ] })",
         "Settings/Settings_Items.json: Item.Bike, field \"RequiredItems\": expected an array",
         {"Item.Bike"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The file name passed in serves only to label the messages. An ability parsed under the
        // items' name still comes out as Ability.Blink.
        std::unique_ptr<SettingsAsset> asset = SettingsAsset::Parse(c.text, "Settings/Settings_Items.json");
        // Exactly one line is required, so a fault must not set off follow-up complaints.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0];
        ASSERT_EQ(asset != nullptr, c.fileLoads) << c.text;
        // A refused file has no records to compare, and the pointer is null.
        if (!asset) continue;
        std::vector<std::string> loaded;
        for (const auto& record : asset->Settings) {
            loaded.push_back(record->ID());
        }
        EXPECT_EQ(loaded, c.loaded) << c.text;
    }
}

// Broken fields are skipped one at a time. The number of lives given as a word stays at its
// default of 3, while MaxLives beside it is taken as 5. The difficulty with an unknown type is
// also kept, along with its label.
TEST(SettingsLoading, BadGameSettings_KeepTheDefaultsOfTheBrokenFields) {
    LogCapture log;
    std::unique_ptr<GameSettings> game = GameSettings::Parse(
        R"({ "MaxLives": 5, "BasicStartLives": "three", "Dificulties": [ { "Type": "Impossible", "LabelID": 7 } ] })",
        "Settings/GameSettings.json");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Settings/GameSettings.json, field \"BasicStartLives\": expected an integer"));
    EXPECT_TRUE(log.Contains("Settings/GameSettings.json, field \"Dificulties\"[0], field \"Type\": unknown value "
                             "\"Impossible\""));
    EXPECT_EQ(game->MaxLives, 5);
    EXPECT_EQ(game->BasicStartLives, 3);
    ASSERT_EQ(game->Dificulties.size(), 1u);
    EXPECT_EQ(game->Dificulties[0].LabelID, 7);

    // Emptied so that the count below covers only the second text, whose missing brace makes the
    // whole parse give null.
    log.Clear();
    EXPECT_EQ(GameSettings::Parse("{ \"MaxLives\": 5 ", "Settings/GameSettings.json"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Settings/GameSettings.json: malformed data"));
}

// Uses a folder of damaged files, with the same order of set-up as the small catalogue above.
class BrokenCatalogueTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        UseAssets(FIXTURES + "broken");
    }
};

// Loading must get through damage in several files and still give a usable catalogue. Only
// particular lines are counted, not the total, so other missing files in the folder do not matter
// here.
TEST_F(BrokenCatalogueTest, Catalogue_LoadsWhatItCanFromBrokenFiles) {
    LogCapture log;
    SettingsManager& settings = SettingsManager::Instance();
    // A damaged file: one line saying where, one saying the category is gone.
    EXPECT_EQ(log.Count("Settings/Settings_Items.json: malformed data"), 1u);
    // The damaged file counts as missing for the catalogue, so its category exists but is empty.
    EXPECT_EQ(log.Count("Missing Settings Settings/Settings_Items.json"), 1u);
    EXPECT_TRUE(settings.GetCategory("Item").empty());
    // An unknown kind loses only its own record.
    EXPECT_EQ(log.Count("Settings/Settings_Agents.json: record 0 \"Tin\": unknown record type \"RobotSettings\""), 1u);
    EXPECT_EQ(log.Count("Settings/Settings_Agents.json: Agent.Guard, field \"Speed\": expected a number"), 1u);
    const auto* guard = SettingsManager::GetSettings<AgentSettings>("Agent.Guard");
    ASSERT_NE(guard, nullptr);
    // The unreadable speed stays at the default of 2, while the run speed of 5 comes from the
    // file, where a fresh agent would have 4.
    EXPECT_EQ(guard->Speed, 2.0f);
    EXPECT_EQ(guard->RunSpeed, 5.0f);
    // Without its file the game runs on fresh game settings.
    EXPECT_EQ(log.Count("Missing Settings Settings/GameSettings.json"), 1u);
    EXPECT_EQ(settings.GameSettings().BasicStartLives, 3);
}

// --- What records name ---------------------------------------------------------------------------------------

TEST(SettingsReferencesTest, Reading_CollectsNamedRecordsAndAssets) {
    // With a collector passed in, reading notes the records and assets that are named, together
    // with the place, without checking that the records exist.
    SettingsReferences refs;
    LogCapture log;
    std::unique_ptr<SettingsAsset> asset = SettingsAsset::Parse(R"({ "records": [
        { "type": "AgentSettings", "ID": "Player", "Abilities": ["Ability.Scan", "Ability.Decoy"], "MeleeWeaponID": "",
          "ChatIcons": ["sprites/none_a.png", null], "Template": "templates/none.json" },
        { "type": "PersonSettings", "ID": "Nora", "Wishlist": { "Items": [ { "ItemID": "Item.Teddy" } ] } } ] })",
                                                                "Settings/Settings_Agents.json", &refs);
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(refs.Records.size(), 3u); // the empty melee weapon names nothing
    EXPECT_EQ(refs.Records[0].Id, "Ability.Scan");
    // The type noted is the one the field expects, since the named record itself has not been
    // looked up.
    EXPECT_EQ(refs.Records[0].Type, "AbilitySettings");
    EXPECT_EQ(refs.Records[0].Place, "Settings/Settings_Agents.json: Agent.Player, field \"Abilities\"");
    EXPECT_EQ(refs.Records[1].Id, "Ability.Decoy");
    EXPECT_EQ(refs.Records[2].Id, "Item.Teddy");
    EXPECT_EQ(refs.Records[2].Type, "ItemSettings");
    // The place gives the record and the innermost field, so the wish list around the item is not
    // mentioned.
    EXPECT_EQ(refs.Records[2].Place, "Settings/Settings_Agents.json: Person.Nora, field \"ItemID\"");

    ItemSettings teddy;
    InventoryItemSettings key;
    AbilitySettings scan;
    EXPECT_TRUE(refs.Records[2].Fits(teddy));
    // A derived kind fits where its base is expected, so an inventory item will do for an item,
    // while an ability will not.
    EXPECT_TRUE(refs.Records[2].Fits(key));
    EXPECT_FALSE(refs.Records[2].Fits(scan));
    EXPECT_TRUE(refs.Records[0].Fits(scan));

    ASSERT_EQ(refs.Assets.size(), 2u);
    // The template is listed before the chat icon although the text has them the other way round,
    // so the order follows how the fields are read. The null icon adds no entry.
    EXPECT_EQ(refs.Assets[0].Path, "templates/none.json");
    EXPECT_EQ(refs.Assets[0].Place, "Settings/Settings_Agents.json: Agent.Player, field \"Template\"");
    EXPECT_EQ(refs.Assets[1].Path, "sprites/none_a.png");
    EXPECT_EQ(log.Count("Missing asset"), 2u); // the store names each missing asset; the records still load
    // Missing assets cost no records: both the agent and the person are there, even though a
    // person is out of place in the agents' file.
    EXPECT_EQ(asset->Settings.size(), 2u);
}

} // namespace
