// The text tables the game ships: English has every text that a record, a scene, a template or the game's code asks
// for; every translation has exactly the English identifiers and keeps their placeholders; every file is clean
// UTF-8 the font atlas can draw, one comment or one entry a line.
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/data/DataNode.h"

namespace {

// Only the languages listed here are checked beside the English fallback, so a new translation
// goes unchecked until its code is added.
const std::vector<std::string> TRANSLATIONS{"cs", "pt", "ru", "uk"};
// The closing slash matters: folder names and table paths are joined to this by plain
// concatenation.
const std::string SOURCE_ASSETS = std::string(MERROWBY_SOURCE_DIR) + "/assets/";

// Texts the game's code asks for by number: the personalised-ads dialog, the extra-life offer, the radar contact,
// the quick-info panels and the hint headers.
const std::set<int> CODE_TEXT_IDS{16,   17,   123,  124,   1104,  6500,  7002,  8000,
                                  8001, 8002, 8003, 40000, 50002, 50003, 50004, 50005};

using TextUsers = std::map<int, std::string>; // text id -> the first place that uses it

// Holds the bytes beside the parsed entries because a map keeps one text for an identifier:
// repeats, line numbers and stray lines can only be found in the raw text.
struct TextFile {
    std::string code;
    std::string raw;
    std::unordered_map<int, std::string> entries;
};

// Binary mode keeps carriage returns and byte offsets as they are on disk. A file that cannot be
// opened gives an empty string, not an error, so callers must notice the absence themselves.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses the game's own path and parser, so the tests see the entries that parser yields. A missing
// file comes back as a table without entries.
TextFile LoadTable(const std::string& code) {
    TextFile file{code, ReadFile(SOURCE_ASSETS + LocalizationManager::TablePath(code)), {}};
    LocalizationManager::ParseTable(file.raw, file.entries);
    return file;
}

// Decodes UTF-8 into code points; false (with the byte offset) at the first malformed, overlong or surrogate
// sequence.
bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out, size_t& badOffset) {
    // The offset moves on only after a whole sequence has passed, so a reported offset is that of
    // the sequence's first byte. Points decoded before a fault stay in the output.
    for (size_t at = 0; at < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits give the length: 0x41 is 1, 0xD0 is 2, 0xE2 is 3, 0xF0 is 4. A
        // continuation byte such as 0x80, or anything from 0xF8 up, gives 0 and is refused.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The length test also keeps the loop below from reading past the end when the text stops
        // in the middle of a sequence.
        if (length == 0 || at + length > text.size()) {
            badOffset = at;
            return false;
        }
        // The shift leaves just the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F
        // for three, 0x07 for four.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                badOffset = at;
                return false;
            }
            // Each following byte adds six bits. For D0 9C the lead gives 0x10, shifted to 0x400,
            // and 0x1C joins it to make U+041C.
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: the lowest point that needs that many bytes. C0 AF decodes
        // to 0x2F, below the 0x80 for two bytes, so it is overlong.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            badOffset = at;
            return false;
        }
        out.push_back(point);
        at += length;
    }
    return true;
}

// The font atlas holds printable Basic Latin, Latin-1, Latin Extended-A/B and Cyrillic.
bool AtlasHas(char32_t point) {
    // Control characters fall outside the ranges, so a tab inside an entry is reported too. So are
    // typographic quotes such as U+201C, which lies between the Latin and Cyrillic blocks.
    return (point >= 0x20 && point <= 0x7E) || (point >= 0xA0 && point <= 0x24F) || (point >= 0x400 && point <= 0x4FF);
}

// The cast makes the stream print a number and not treat the value as a character. Digits are not
// padded, so U+00E9 reads "U+E9".
std::string Hex(char32_t point) {
    std::ostringstream text;
    text << "U+" << std::hex << std::uppercase << static_cast<unsigned>(point);
    return text.str();
}

// Everything wrong with the lines of one table: lines that are neither a comment nor an entry, repeated
// identifiers, the two characters backslash-n, characters the atlas cannot draw, broken UTF-8.
std::vector<std::string> LineProblems(const TextFile& file) {
    std::vector<std::string> problems;
    std::vector<char32_t> points;
    size_t badOffset = 0;
    // Broken UTF-8 is reported alone: the line checks below rely on the whole text having decoded.
    if (!DecodeUtf8(file.raw, points, badOffset)) {
        problems.push_back("not UTF-8 at byte " + std::to_string(badOffset));
        return problems;
    }
    std::set<int> seen;
    std::istringstream lines(file.raw);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline removes only the line feed. Without this, every entry in a file with CRLF
        // endings would be reported for U+D.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string place = "line " + std::to_string(number) + ": ";
        // Blank lines are allowed. Comments skip the atlas check, so they may hold characters the
        // game cannot draw, though they must still be valid UTF-8.
        if (line.empty() || line.rfind("###", 0) == 0) continue;
        // A fresh map for each line shows whether this very line yields an entry, and under which
        // identifier.
        std::unordered_map<int, std::string> entry;
        LocalizationManager::ParseTable(line, entry);
        if (entry.empty()) {
            problems.push_back(place + "neither a comment nor an entry");
            continue;
        }
        // No skip here: a repeated entry still has its text checked, so one line can give several
        // problems.
        if (!seen.insert(entry.begin()->first).second) problems.push_back(place + "repeats its identifier");
        if (line.find("\\n") != std::string::npos) problems.push_back(place + "holds a backslash-n");
        std::vector<char32_t> linePoints;
        // The result can be ignored. The whole file has already decoded, and a line feed is never
        // part of a longer sequence, so each line is valid by itself.
        DecodeUtf8(line, linePoints, badOffset);
        for (char32_t point : linePoints) {
            if (!AtlasHas(point)) problems.push_back(place + "has " + Hex(point) + ", which the font atlas lacks");
        }
    }
    return problems;
}

// The {0}-style placeholders of a text, sorted.
std::vector<std::string> Placeholders(const std::string& text) {
    // Only digits between braces count, so "{name}" or "{}" is not a placeholder here. Static, so
    // the expression is compiled once.
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    // Sorting lets a translation reorder its placeholders. Repeats are kept, so dropping one of
    // two {0} still shows as a difference.
    std::sort(found.begin(), found.end());
    return found;
}

void Use(TextUsers& users, int id, const std::string& place) {
    // Zero stands for no text. emplace leaves an identifier already present alone, so the order in
    // which sources are collected decides which place a failure names.
    if (id != 0) users.emplace(id, place);
}

// Text identifiers in scene data: integers (or lists of integers) under any key that names a text id ("TextID",
// "m_TextID", "m_MissingItemTextIDSingular", "HintTextIDs", ...), at any depth.
void CollectTextIDs(const engine::DataNode& node, const std::string& place, TextUsers& users) {
    if (node.IsArray()) {
        for (size_t i = 0; i < node.Size(); ++i) {
            CollectTextIDs(node.At(i), place + "[" + std::to_string(i) + "]", users);
        }
        return;
    }
    // Plain values end the recursion; a number counts only when the key above it names a text id.
    if (!node.IsObject()) return;
    for (const std::string& key : node.Keys()) {
        engine::DataNode child = node.Get(key);
        std::string childPlace = place + "." + key;
        if (key.find("TextID") != std::string::npos) {
            // Values of other types, such as the string "105" or 1.5, are passed over without a
            // complaint.
            if (child.IsInteger()) Use(users, child.AsInt(), childPlace);
            for (size_t i = 0; child.IsArray() && i < child.Size(); ++i) {
                if (child.At(i).IsInteger())
                    Use(users, child.At(i).AsInt(), childPlace + "[" + std::to_string(i) + "]");
            }
        }
        // Done for every key, matching or not, so objects nested under a text id key are searched
        // too. Bare integers met again this way add nothing.
        CollectTextIDs(child, childPlace, users);
    }
}

// Every JSON file under the given asset folders; returns how many were read.
size_t CollectFromSceneFiles(const std::vector<std::string>& folders, TextUsers& users) {
    size_t files = 0;
    for (const std::string& folder : folders) {
        std::filesystem::path root = SOURCE_ASSETS + folder;
        // A missing folder is passed over quietly; the caller has to check the returned count to
        // know that something was scanned.
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // Relative paths with forward slashes keep the places in failure messages the same on
            // every platform.
            std::string name = std::filesystem::relative(entry.path(), SOURCE_ASSETS).generic_string();
            std::string error;
            auto doc = engine::DataDocument::Parse(ReadFile(entry.path().string()), name, &error);
            EXPECT_NE(doc, nullptr) << error;
            if (doc) CollectTextIDs(doc->Root(), name, users);
            // Counted even when parsing failed: the expectation above has already failed the test,
            // and the scan goes on to the other files.
            ++files;
        }
    }
    return files;
}

// For tests that load the game's records. Those that only read tables or literals use plain TEST
// and need no settings.
class TextsContent : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        UseGameAssets();
    }

    // The texts the records name: names and descriptions, the difficulties, the game texts and the messages.
    TextUsers CollectFromRecords() {
        // Assets the records name but later work makes are the settings check's business: not logged here.
        engine::Log::SetListener([](engine::ELogLevel, std::string_view) {}, true);
        SettingsManager::Initialize();
        // Taken off straight after loading, so only the loading itself is muted.
        engine::Log::SetListener(nullptr);
        TextUsers users;
        for (std::string_view category : SettingsManager::GetAllCategories()) {
            for (const Settings* record : SettingsManager::Instance().GetCategory(category)) {
                Use(users, record->NameID(), record->ID() + " name");
                Use(users, record->DescriptionID(), record->ID() + " description");
            }
        }
        // These fields are listed by hand, so a text field added to the game settings is not
        // checked until it gets a line here.
        const GameSettings& game = SettingsManager::Instance().GameSettings();
        for (const DifficultySettings& difficulty : game.Dificulties) {
            Use(users, difficulty.LabelID, "difficulty " + std::to_string(int(difficulty.Type)) + " label");
            Use(users, difficulty.DescriptionID, "difficulty " + std::to_string(int(difficulty.Type)) + " description");
        }
        Use(users, game.Texts.StartTextID, "GameSettings start text");
        Use(users, game.Texts.RespawnTextID, "GameSettings respawn text");
        Use(users, game.Texts.EnemyKnockedDownTextID, "GameSettings knocked-down text");
        for (const MessageSettings& message : game.Messages) {
            Use(users, message.TextID, "GameSettings message \"" + message.Text + "\"");
        }
        return users;
    }
};

TEST(TextTables, EveryFileIsCleanUtf8WithOneCommentOrEntryALine) {
    std::vector<std::string> codes{LocalizationManager::FALLBACK_LANGUAGE};
    codes.insert(codes.end(), TRANSLATIONS.begin(), TRANSLATIONS.end());
    for (const std::string& code : codes) {
        TextFile file = LoadTable(code);
        ASSERT_FALSE(file.entries.empty()) << "assets/Texts/" << code << " is missing or has no entries";
        // Gathered into one string, so a single failure lists every problem of the table.
        std::string problems;
        for (const std::string& problem : LineProblems(file))
            problems += "\n  " + problem;
        EXPECT_TRUE(problems.empty()) << "assets/Texts/" << code << ":" << problems;
    }
}

TEST(TextTables, LineCheckFindsEveryKindOfFault) {
    // Offsets count from zero: in "1 Bad \xC3" six bytes precede the lone lead byte, hence byte 6.
    // The quoted row yields two problems, U+201C and then U+201D, and only the first is compared.
    struct Case {
        const char* text;
        const char* problem; // part of the one expected problem, or none
    } cases[] = {
        {"### comment\n\n1 One\r\n2 Two {0}\n", nullptr},
        {"1 One\n1 Again\n", "line 2: repeats its identifier"},
        {"1 Two\\nlines\n", "line 1: holds a backslash-n"},
        {"1 One\n2\n", "line 2: neither a comment nor an entry"},
        {"x1 One\n", "line 1: neither a comment nor an entry"},
        {"1 \xE2\x80\x9CQuoted\xE2\x80\x9D\n", "U+201C"},
        {"1 Bad \xC3\n", "not UTF-8 at byte 6"},
        {"1 Overlong \xC0\xAF\n", "not UTF-8 at byte 11"},
        {"1 \xD0\x9C\xC3\xA9\xC5\x99\n", nullptr}, // Cyrillic, Latin-1 and Latin Extended-A are drawn
    };
    for (const Case& c : cases) {
        // The entries stay empty because LineProblems reads nothing but the raw text.
        TextFile file{"test", c.text, {}};
        std::vector<std::string> problems = LineProblems(file);
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.text << ": " << (problems.empty() ? "" : problems.front());
            continue;
        }
        ASSERT_GE(problems.size(), 1u) << c.text;
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.text << ": " << problems.front();
    }
}

TEST_F(TextsContent, EnglishHasEveryTextInUse) {
    TextUsers users = CollectFromRecords();
    // Guards against an empty pass: with no records loaded there would be hardly anything to find
    // missing.
    ASSERT_GT(users.size(), 100u) << "the records name hardly any texts: were they loaded?";
    size_t sceneFiles = CollectFromSceneFiles({"scenes", "templates"}, users);
    EXPECT_GT(sceneFiles, 0u) << "no scene files found under " << SOURCE_ASSETS;
    for (int id : CODE_TEXT_IDS)
        Use(users, id, "the game's code");

    TextFile english = LoadTable(LocalizationManager::FALLBACK_LANGUAGE);
    std::string missing;
    for (const auto& [id, place] : users) {
        if (!english.entries.count(id)) missing += "\n  " + std::to_string(id) + " (" + place + ")";
    }
    EXPECT_TRUE(missing.empty()) << "texts in use but missing from assets/Texts/en:" << missing;
}

TEST(TextTables, TranslationsHaveExactlyTheEnglishTextsAndPlaceholders) {
    TextFile english = LoadTable(LocalizationManager::FALLBACK_LANGUAGE);
    ASSERT_FALSE(english.entries.empty());
    for (const std::string& code : TRANSLATIONS) {
        TextFile translation = LoadTable(code);
        // Ordered sets, so failures list identifiers in ascending order although the tables are
        // unordered.
        std::set<int> missing, extra, badPlaceholders;
        for (const auto& [id, text] : english.entries) {
            auto it = translation.entries.find(id);
            if (it == translation.entries.end()) {
                missing.insert(id);
            } else if (Placeholders(it->second) != Placeholders(text)) {
                // Reached only when the translation has the text, so an identifier is never both
                // missing and listed for its placeholders.
                badPlaceholders.insert(id);
            }
        }
        for (const auto& entry : translation.entries) {
            if (!english.entries.count(entry.first)) extra.insert(entry.first);
        }
        // Each number brings its own leading space, so the list follows straight on from the words
        // of the message.
        auto list = [](const std::set<int>& ids) {
            std::string text;
            for (int id : ids)
                text += " " + std::to_string(id);
            return text;
        };
        EXPECT_TRUE(missing.empty()) << "assets/Texts/" << code << " lacks" << list(missing);
        EXPECT_TRUE(extra.empty()) << "assets/Texts/" << code << " has texts English lacks:" << list(extra);
        EXPECT_TRUE(badPlaceholders.empty())
            << "assets/Texts/" << code << " changes the placeholders of" << list(badPlaceholders);
    }
}

// Order is ignored but the count is not, as the last line shows: two {0} differ from one.
TEST(TextTables, PlaceholdersAreComparedAsASet) {
    EXPECT_EQ(Placeholders("{1} of {0}"), Placeholders("{0}: {1}"));
    EXPECT_NE(Placeholders("Lives: {0}"), Placeholders("Lives: 0"));
    EXPECT_NE(Placeholders("{0} s"), Placeholders("{1} s"));
    EXPECT_NE(Placeholders("{0} and {0}"), Placeholders("{0}"));
}

TEST(TextTables, SceneScanFindsTextIdentifiersAtAnyDepth) {
    const char* scene = R"({
      "objects": [
        { "name": "Title", "components": [ { "type": "LocalizedText", "m_TextID": 105 } ] },
        { "name": "Hint", "components": [ { "type": "HUDHintControl", "m_MissingItemTextIDSingular": 8000 } ],
          "children": [ { "TextID": 201, "HintTextIDs": [8002, 8003], "Label": 7 } ] },
        { "name": "Literal", "components": [ { "type": "LocalizedText", "m_TextID": 0, "m_Text": "Merrowby" } ] },
        { "name": "Odd", "TextID": "105", "OtherTextID": 1.5 }
      ]
    })";
    std::string error;
    auto doc = engine::DataDocument::Parse(scene, "scene.json", &error);
    ASSERT_NE(doc, nullptr) << error;
    TextUsers users;
    CollectTextIDs(doc->Root(), "scene.json", users);
    // Left out on purpose are the 7 under "Label", whose key names no text id, the zero, the
    // string "105" and the 1.5. The 105 found comes from the first object alone.
    EXPECT_EQ(users, (TextUsers{{105, "scene.json.objects[0].components[0].m_TextID"},
                                {201, "scene.json.objects[1].children[0].TextID"},
                                {8000, "scene.json.objects[1].components[0].m_MissingItemTextIDSingular"},
                                {8002, "scene.json.objects[1].children[0].HintTextIDs[0]"},
                                {8003, "scene.json.objects[1].children[0].HintTextIDs[1]"}}));
}

} // namespace
