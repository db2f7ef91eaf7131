// Text tables, language choice and the fallback to English.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/LocalizationManager.h"
#include "core/LocalizedText.h"
#include "core/SettingsManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace {

// Language, settings and asset roots are shared by the whole process. Each test starts from the
// fixture's roots with a reset LocalizationManager, and TearDown puts the earlier roots back, so
// tests that run later do not see the fixture's texts.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Roots = engine::Assets::Roots();
        engine::Assets::Clear();
        engine::Assets::SetRoots({MERROWBY_FIXTURES_DIR});
        LocalizationManager::Reset();
    }
    void TearDown() override {
        // The override is emptied before the reset, otherwise the language chosen by the last test
        // would carry over into the next one.
        LocalizationManager::SetLanguageOverride("");
        LocalizationManager::Reset();
        SettingsManager::Clear(); // it was read from the fixtures
        engine::Assets::Clear();
        engine::Assets::SetRoots(m_Roots);
    }
    std::vector<std::string> m_Roots;
};

TEST_F(LocalizationTest, TableLinesFollowTheirRules) {
    std::unordered_map<int, std::string> table;
    // Of these lines only 12, 15 and -3 give an entry. Lines without a leading number, with a
    // number that runs into letters, or with no text after the number are skipped. Of the two
    // lines for 15 the first wins, and its carriage return is cut off.
    LocalizationManager::ParseTable("### c\n12 two words\nhello world\n13\n14 \n15 first\r\n15 second\n\n-3 minus\n"
                                    "7x not a number\n",
                                    table);
    // The size is checked first because operator[] adds an empty entry for a missing key and would
    // change it.
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table[12], "two words");
    EXPECT_EQ(table[15], "first");
    EXPECT_EQ(table[-3], "minus");
    // count looks without inserting, so it can tell a skipped line from one stored with an empty
    // text.
    EXPECT_EQ(table.count(13), 0u);
    EXPECT_EQ(table.count(14), 0u);
}

TEST_F(LocalizationTest, LookupsFallBackToEnglishAndZeroIsEmpty) {
    // device is the language asked for and current the one reported after loading. They differ in
    // two ways: "de" is not offered and becomes "en", while "uk" is offered but has no table, so
    // no language is current and English still answers.
    struct Case {
        const char* device;
        const char* current;
        int key;
        const char* text;
    } cases[] = {
        {"cs", "cs", 16, "Hrát"}, {"cs", "cs", 12, "two words"}, // missing in Czech: English answers
        {"de", "en", 16, "Play"}, {"uk", "", 16, "Play"},        // no Ukrainian file: no language is current
        {"en", "en", 999, ""},    {"en", "en", 0, ""},
    };
    // Each row starts from a reset, so a text cannot come from the table loaded for the row
    // before.
    for (const Case& c : cases) {
        LocalizationManager::Reset();
        LocalizationManager::SetLanguageOverride(c.device);
        LocalizationManager::LoadSystemLanguage();
        EXPECT_EQ(LocalizationManager::GetText(c.key), c.text) << c.device << " " << c.key;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.current) << c.device;
    }
    EXPECT_EQ(LocalizationManager::GetText(17), "Line\\nbreak") << "the table keeps backslash-n as stored";
}

TEST_F(LocalizationTest, AChosenLanguageWithoutTextsIsToldOnceAndEnglishIsShown) {
    engine::LogCapture log;
    LocalizationManager::SetLanguageOverride("xx");
    LocalizationManager::LoadSystemLanguage();
    // Loading a second time must not repeat the message, which is why exactly one line is expected
    // below.
    LocalizationManager::ReloadLanguage();
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    EXPECT_EQ(LocalizationManager::GetText(16), "Play");
    EXPECT_EQ(log.Count("There are no texts in the language \"xx\" (en, cs, pt, ru, uk): the texts are shown in "
                        "English"),
              1u);
    log.Clear();
    // The offered languages, and the empty override that withdraws the choice, pass without the
    // message.
    for (const char* language : {"en", "cs", "pt", "ru", "uk", ""})
        LocalizationManager::SetLanguageOverride(language);
    EXPECT_EQ(log.Count("There are no texts"), 0u);
}

TEST_F(LocalizationTest, AMissingOrEmptyTableIsOneLineAndEnglishAnswers) {
    struct Case {
        const char* device;
        const char* line;
    } cases[] = {
        {"uk", "Missing text table \"Texts/uk\": showing the English texts"},
        {"pt", "Missing text table \"Texts/pt\": showing the English texts"},
    };
    SettingsManager::Instance().GameSettings(); // its own complaints about the fixtures are not counted here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LocalizationManager::Reset();
        LocalizationManager::SetLanguageOverride(c.device);
        engine::LogCapture log;
        LocalizationManager::LoadSystemLanguage();
        EXPECT_EQ(LocalizationManager::GetText(16), "Play");
        EXPECT_EQ(LocalizationManager::GetText(12), "two words");
        // Loaded twice within the same capture, so the single line also shows that the message is
        // not repeated.
        LocalizationManager::ReloadLanguage();
        // Has to stop the test here, because the next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], c.line);
    }
}

TEST_F(LocalizationTest, AMissingEnglishTableIsAnErrorAtStart) {
    // From here on there is no English table to fall back on, so a text comes from the chosen
    // language or stays empty.
    engine::Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/texts/damaged"});
    SettingsManager::Instance().GameSettings();
    struct Case {
        const char* device;
        std::vector<std::string> lines;
        const char* play; // the text of identifier 16
    } cases[] = {
        {"cs",
         {"Missing text table \"Texts/en\": the texts every language falls back on are missing, labels stay empty"},
         "Hrát"},
        {"pt",
         {"Missing text table \"Texts/en\": the texts every language falls back on are missing, labels stay empty",
          "Text table \"Texts/pt\" holds no texts: showing the English texts"},
         ""},
    };
    // Czech has its own text for 16 but none for 12, so only 12 stays empty. Portuguese has
    // neither, and the list comparison also fixes the order: the English table is reported before
    // the Portuguese one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LocalizationManager::Reset();
        LocalizationManager::SetLanguageOverride(c.device);
        engine::LogCapture log;
        LocalizationManager::LoadSystemLanguage();
        EXPECT_EQ(LocalizationManager::GetText(16), c.play);
        EXPECT_EQ(LocalizationManager::GetText(12), "");
        EXPECT_EQ(log.Lines(), c.lines);
    }
}

TEST_F(LocalizationTest, LocalizedTextShowsItsIdentifierOrItsLiteralWithLineBreaksFixed) {
    LocalizationManager::SetLanguageOverride("en");
    LocalizedText label;
    label.SetText("One\\nTwo");
    // The literal holds a backslash followed by the letter n, two characters, not a real line
    // break. The label turns the pair into one when it shows the text.
    EXPECT_EQ(label.GetText(), "One\n\rTwo") << "a literal's backslash-n becomes a line feed and a carriage return";

    label.SetTextID(16);
    EXPECT_EQ(label.GetText(), "Play") << "an identifier's text at once";
    EXPECT_EQ(label.TextID(), 0) << "the identifier field keeps its value";

    label.SetLiteralText("Ahoj");
    EXPECT_EQ(label.GetText(), "Ahoj");
    // The display text replaces only what is shown. Marking the label dirty builds the text again
    // from the stored literal, so "Ahoj" comes back.
    label.SetDisplayText("A\\nB");
    EXPECT_EQ(label.GetText(), "A\n\rB");
    label.SetTextDirty();
    EXPECT_EQ(label.GetText(), "Ahoj");
}

} // namespace
