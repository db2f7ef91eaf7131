// The content check: the game's own records load cleanly, everything they name is there, and the rules the game
// depends on hold.
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/AbilitySettings.h"
#include "core/AgentSettings.h"
#include "core/AttributeSettings.h"
#include "core/BoosterSettings.h"
#include "core/GameSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/ItemSettings.h"
#include "core/PersonSettings.h"
#include "core/SettingsAsset.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"

using engine::LogCapture;

namespace {

const char* const PLAYER_ID = "Agent.Player"; // the agent the level's player spawn point names

// Runs against the records the game ships, so a failure here usually calls for a change to the
// data rather than to the code.
class ContentCheck : public SettingsFixture {
protected:
    void SetUp() override {
        // The base set-up remembers the current asset roots and must run before they are replaced,
        // or the tear-down would restore the wrong ones.
        SettingsFixture::SetUp();
        UseGameAssets();
    }

    // Everything the record files name, read a second time with the references collected.
    SettingsReferences ReadReferences() {
        // The files are read directly rather than through the catalogue, because the references
        // are only gathered when a collector is passed to the reader. EXPECT is used since an
        // ASSERT cannot return from a function that has a result.
        SettingsReferences refs;
        for (std::string_view category : SettingsManager::GetAllCategories()) {
            EXPECT_NE(SettingsAsset::Read(SettingsManager::GetCategoryPath(category), &refs), nullptr) << category;
        }
        EXPECT_NE(GameSettings::Read(std::string(SettingsManager::GAME_SETTINGS_PATH), &refs), nullptr);
        return refs;
    }

    // The pointers belong to the catalogue and last only until it is cleared.
    std::vector<const Settings*> AllRecords() {
        std::vector<const Settings*> all;
        for (std::string_view category : SettingsManager::GetAllCategories()) {
            const auto& records = SettingsManager::Instance().GetCategory(category);
            all.insert(all.end(), records.begin(), records.end());
        }
        return all;
    }
};

TEST_F(ContentCheck, Content_LoadsCleanlyAndEverythingNamedIsThere) {
    // The capture has to start before the catalogue loads, and it stays on through the second
    // reading, so a complaint from either fails the last check.
    LogCapture log;
    SettingsManager::Initialize();
    SettingsReferences refs = ReadReferences();

    for (const SettingsReferences::Record& ref : refs.Records) {
        // Looking the record up as plain Settings finds it whatever its kind, and Fits then judges
        // the kind. A missing record and one of the wrong kind thus end in the same message, which
        // says where the name was written.
        const Settings* found = SettingsManager::GetSettings<Settings>(ref.Id);
        EXPECT_TRUE(found && ref.Fits(*found)) << ref.Place << " names \"" << ref.Id << "\", which is no " << ref.Type;
    }

    // An empty list would let the loop below pass without checking a single path.
    EXPECT_FALSE(refs.Assets.empty()) << "the records name their sounds, pictures and templates";
    for (const SettingsReferences::AssetPath& asset : refs.Assets) {
        EXPECT_TRUE(engine::Assets::Exists(asset.Path)) << asset.Place << " names the missing asset " << asset.Path;
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>()) << "loading complains of nothing";
}

TEST_F(ContentCheck, Content_EveryCategoryHasRecordsWithDistinctIdentifiers) {
    for (std::string_view category : SettingsManager::GetAllCategories()) {
        const auto& records = SettingsManager::Instance().GetCategory(category);
        EXPECT_FALSE(records.empty()) << category;
        std::set<std::string> ids;
        for (const Settings* record : records) {
            // insert reports false for an identifier already in the set. A lookup returns the
            // first of two records with one identifier, so the second could not be reached by
            // name.
            EXPECT_TRUE(ids.insert(record->ID()).second) << record->ID();
        }
    }
}

TEST_F(ContentCheck, Content_PlayerCanCrouchAndHasBothAbilities) {
    const auto* player = SettingsManager::GetSettings<AgentSettings>(PLAYER_ID);
    ASSERT_NE(player, nullptr);
    // A fresh agent has a crouch speed of 0, so this fails if the player's record leaves the field
    // out.
    EXPECT_GT(player->CrouchSpeed, 0.0f);
    EXPECT_GT(player->Speed, player->CrouchSpeed);
    std::set<EAbility> kinds;
    for (const std::string& id : player->Abilities) {
        const auto* ability = SettingsManager::GetSettings<AbilitySettings>(id);
        // Stops here on an unknown identifier, because the lines below read through the pointer.
        ASSERT_NE(ability, nullptr) << id;
        kinds.insert(ability->Type);
        EXPECT_GT(ability->Duration, 0.0f) << id;
        EXPECT_GT(ability->Cooldown, 0.0f) << id;
        EXPECT_GT(ability->Range, 0.0f) << id;
        EXPECT_FALSE(ability->ItemID.empty()) << id;
    }
    // The kinds are compared as a set: both must be present and no other, though two abilities of
    // one kind would count once.
    EXPECT_EQ(kinds, (std::set<EAbility>{EAbility::Scan, EAbility::Decoy}));

    std::vector<const AgentSettings*> agents;
    SettingsManager::GetCategory<AgentSettings>("Agent", agents);
    for (const AgentSettings* agent : agents) {
        EXPECT_GT(agent->Speed, 0.0f) << agent->ID();
        EXPECT_GE(agent->RunSpeed, agent->Speed) << agent->ID();
        // Equal ends are allowed and give a fixed pause; only a reversed range is an error.
        EXPECT_LE(agent->EmoteReuseTime.Min, agent->EmoteReuseTime.Max) << agent->ID();
    }
}

TEST_F(ContentCheck, Content_OneSpeedAttributeAndDistinctBoosters) {
    std::vector<const AttributeSettings*> attributes;
    SettingsManager::GetCategory<AttributeSettings>("Attribute", attributes);
    EXPECT_EQ(
        std::count_if(attributes.begin(), attributes.end(),
                      [](const AttributeSettings* a) { return a->AttributeType == EAttributeType::MovementSpeed; }),
        1);

    std::vector<const BoosterSettings*> boosters;
    SettingsManager::GetCategory<BoosterSettings>("Booster", boosters);
    // The pair of attribute and value is the key across all boosters. Two boosts of one attribute
    // with values 1.5 and 2 pass, while 1.5 twice fails, even inside a single booster.
    std::set<std::pair<std::string, float>> seen; // boosts of one attribute and value would stack into one
    for (const BoosterSettings* booster : boosters) {
        EXPECT_FALSE(booster->Modifiers.empty()) << booster->ID();
        for (const AttributeData& data : booster->Modifiers) {
            EXPECT_TRUE(seen.insert({data.AttributeID, data.Value}).second) << booster->ID();
            EXPECT_GT(data.Duration, 0.0f) << booster->ID();
        }
    }
}

// A person needs wishes to choose from and conditions to choose by, and both lists are checked
// against each other.
TEST_F(ContentCheck, Content_EveryPersonCanWish) {
    std::vector<const PersonSettings*> persons;
    SettingsManager::GetCategory<PersonSettings>("Person", persons);
    for (const PersonSettings* person : persons) {
        EXPECT_FALSE(person->Wishlist.Items.empty()) << person->ID();
        EXPECT_FALSE(person->Generator.empty()) << person->ID();
        for (const WishlistConditionData& condition : person->Generator) {
            EXPECT_GE(condition.Amount.Min, 0) << person->ID();
            EXPECT_GE(condition.Amount.Max, condition.Amount.Min) << person->ID();
            // At least one wish must have a priority range that takes in the condition's priority.
            // A wish ranging from Normal to High meets a condition of High but not one of
            // VeryHigh. The amount asked for is not compared with the number of such wishes.
            bool reachable =
                std::any_of(person->Wishlist.Items.begin(), person->Wishlist.Items.end(),
                            [&](const WishListItem& w) { return w.Priority.IsInRange(condition.Priority); });
            EXPECT_TRUE(reachable) << person->ID() << " has a condition no wish of theirs can meet";
        }
    }
    // Every gift is wished for by somebody.
    std::set<std::string> wished;
    // The wishes of all the persons are gathered first, since an item may be wanted only by the
    // last of them.
    for (const PersonSettings* person : persons) {
        for (const WishListItem& wish : person->Wishlist.Items) {
            wished.insert(wish.ItemID);
        }
    }
    std::vector<const ItemSettings*> items;
    SettingsManager::GetCategory<ItemSettings>("Item", items);
    for (const ItemSettings* item : items) {
        EXPECT_TRUE(wished.count(item->ID())) << item->ID() << " is on nobody's wish list";
        // An item in conflict with itself is an error, while a record that names no conflict
        // passes.
        EXPECT_TRUE(item->ConflictingItem != item->ID()) << item->ID();
    }
}

TEST_F(ContentCheck, Content_GameSettingsCoverEveryDifficultyAndLanguage) {
    const GameSettings& game = SettingsManager::Instance().GameSettings();
    // DEBUG, which the level tests start with, is not among those required here. There must be
    // exactly one entry of each kind, because a lookup takes the first and would hide a second.
    for (EDifficulty type : {EDifficulty::Practice, EDifficulty::Easy, EDifficulty::Normal, EDifficulty::Hard}) {
        EXPECT_EQ(std::count_if(game.Dificulties.begin(), game.Dificulties.end(),
                                [type](const DifficultySettings& d) { return d.Type == type; }),
                  1)
            << int(type);
        const DifficultySettings* difficulty = game.GetDificultySettings(type);
        ASSERT_NE(difficulty, nullptr);
        // The share of wishes to fulfil lies above 0 and goes up to 1, with 1 itself allowed.
        EXPECT_GT(difficulty->MinWishesToFulfill, 0.0f);
        EXPECT_LE(difficulty->MinWishesToFulfill, 1.0f);
        EXPECT_NE(difficulty->LabelID, 0);
    }
    for (const char* language : {"en", "cs", "pt", "ru", "uk"}) {
        const LocalizationSettings* localization = game.GetLocalization(language);
        ASSERT_NE(localization, nullptr) << language;
        // A language without its font fails here. The fixture adds the build's asset folder to the
        // roots for the fonts.
        EXPECT_NE(localization->Font, nullptr) << language;
    }
    EXPECT_GT(game.BasicStartLives, 0);
    EXPECT_GE(game.MaxLives, game.BasicStartLives);
    EXPECT_FALSE(game.Messages.empty());
    EXPECT_GT(game.Coins.MaxConinsToSpawn, 0);
    // The coin must exist and also be an inventory item; a plain item under that identifier gives
    // null here.
    EXPECT_NE(SettingsManager::GetSettings<InventoryItemSettings>(game.Coins.CoinID), nullptr);
    for (EControlType control : {EControlType::Touch, EControlType::KeyboardMouse}) {
        const SensitivitySettings& look = game.GetLookSensitivity(control);
        // The starting sensitivity must lie within the range set for the same control.
        EXPECT_TRUE(look.Range.IsInRange(look.Default)) << int(control);
    }
}

TEST_F(ContentCheck, Content_TextIdentifiersAreDistinctAndLeaveTheFixedOnesAlone) {
    const GameSettings& game = SettingsManager::Instance().GameSettings();
    // Names, descriptions and messages draw their text numbers from one shared pool, so they are
    // gathered in one list, with a note of the user for the failure message.
    std::vector<std::pair<int, std::string>> ids; // text id, who uses it
    for (const Settings* record : AllRecords()) {
        ids.push_back({record->NameID(), record->ID() + " name"});
        ids.push_back({record->DescriptionID(), record->ID() + " description"});
    }
    for (const DifficultySettings& d : game.Dificulties) {
        ids.push_back({d.LabelID, "difficulty label"});
        ids.push_back({d.DescriptionID, "difficulty description"});
    }
    for (const MessageSettings& m : game.Messages) {
        ids.push_back({m.TextID, "message \"" + m.Text + "\""});
    }
    ids.push_back({game.Texts.StartTextID, "start text"});
    ids.push_back({game.Texts.RespawnTextID, "respawn text"});
    ids.push_back({game.Texts.EnemyKnockedDownTextID, "knocked-down text"});

    // Numbers that records, messages and difficulties must not take. Anything added to the data
    // has to avoid them.
    const std::set<int> fixed{16, 17, 1104, 6500, 7002, 8000, 8001, 8002, 8003, 40000, 50002, 50003, 50004, 50005};
    std::map<int, std::string> users;
    for (const auto& [id, user] : ids) {
        // Zero means that no text is set, so any number of users may have it.
        if (id == 0) continue;
        EXPECT_FALSE(fixed.count(id)) << user << " uses the fixed text " << id;
        // emplace keeps the first user when the number is already taken, so the message can name
        // both sides of the clash.
        auto [it, added] = users.emplace(id, user);
        EXPECT_TRUE(added) << user << " and " << it->second << " share text " << id;
    }
}

} // namespace
