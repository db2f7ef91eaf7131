/*
 * Exercises the Prefs key-value store against real files in a private folder, plus the rule that
 * picks its default path. Values are set in memory, Open ties a store to a path and loads what is
 * there, and Save moves them to disk in two steps that the tests also call separately: WriteTemp,
 * then CommitTemp. A second Prefs object usually plays the restarted game, so what it reads can
 * have come from disk alone. LogCapture objects count the log lines, because a problem is expected
 * to be reported once and a normal run to stay silent.
 */
#include "ScopedEnv.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/TestTemp.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Prefs;

namespace {

// Binary mode keeps the bytes as they are, so results can be compared exactly with what was
// written. A path that cannot be opened yields an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The parent folder must already exist: the stream does not create it, and a failed write goes
// unreported here. An existing file is truncated first.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// Every test gets its own folder, removed at the end.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the folder name, which makes a leftover folder easy to
        // trace to its test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, test name and fixture address together keep parallel runs from sharing a
        // folder.
        m_Folder = fs::temp_directory_path() / ("merrowby-prefs-" + std::to_string(::getpid()) + "-" + info->name() +
                                                "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        // Clears whatever an earlier run that crashed before TearDown may have left under the same
        // name.
        fs::remove_all(m_Folder);
        // The "save" folder is deliberately not created here, so tests that open this path
        // directly also check that Open makes the missing parents.
        m_File = m_Folder / "save" / "prefs.json";
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    fs::path m_Folder;
    fs::path m_File;
};

// The inner scope ends the writing store before the second one opens the file. Floats are compared
// with EXPECT_EQ, not a tolerance, so the text form in the file must carry enough digits to
// restore the same float bits.
TEST_F(PrefsTest, Prefs_SavedValuesComeBackInANewStore) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(m_File.string()));
        EXPECT_EQ(prefs.Path(), m_File.string());
        prefs.SetInt("Attempts", 12);
        prefs.SetInt("Lowest", INT_MIN);
        prefs.SetInt("Highest", INT_MAX);
        prefs.SetFloat("Music", 0.3f);
        // A small negative number that needs an exponent or many decimals; a writer with a fixed
        // count of six decimals would turn it into zero.
        prefs.SetFloat("TouchLookSensitivity", -1.0e-7f);
        prefs.SetFloat("Whole", 2.0f);
        prefs.SetString("Player", "Žluťoučký kůň, Привет, 🦊");
        prefs.SetString("Empty", "");
        // Key and value cover non-ASCII text and the characters JSON has to escape: newline,
        // quote, tab and backslash.
        prefs.SetString("Ключ", "line one\nline \"two\"\t\\");
        ASSERT_TRUE(prefs.Save());
    }
    // A successful Save ends with the rename, so the temporary name must be gone.
    EXPECT_FALSE(fs::exists(m_File.string() + ".tmp"));

    Prefs loaded;
    LogCapture log;
    ASSERT_TRUE(loaded.Open(m_File.string()));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loaded.GetInt("Attempts"), 12);
    EXPECT_EQ(loaded.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(loaded.GetInt("Highest"), INT_MAX);
    EXPECT_EQ(loaded.GetFloat("Music"), 0.3f);
    EXPECT_EQ(loaded.GetFloat("TouchLookSensitivity"), -1.0e-7f);
    // A whole float stays a float, not an int.
    EXPECT_EQ(loaded.GetFloat("Whole", -1.0f), 2.0f);
    // Asking for the wrong type returns the caller's default, here -1, and does not convert 2.0 to
    // 2.
    EXPECT_EQ(loaded.GetInt("Whole", -1), -1);
    EXPECT_EQ(loaded.GetString("Player"), "Žluťoučký kůň, Привет, 🦊");
    // HasKey tells a stored empty string from a missing key; the default "x" on the next line
    // makes the same distinction through GetString.
    EXPECT_TRUE(loaded.HasKey("Empty"));
    EXPECT_EQ(loaded.GetString("Empty", "x"), "");
    EXPECT_EQ(loaded.GetString("Ключ"), "line one\nline \"two\"\t\\");
}

enum class EKind { Int, Float, String, None };

// One cell of the stored type by read type table. A stored kind of None means the key is not set
// at all.
struct TypeCase {
    const char* name;
    EKind stored;
    EKind read;
    bool givesStored; // false: the read gives the default
};

// Covers the three stored types and a missing key against the three getters. Only the matching
// pair returns the stored value; there is no conversion, not even from int to float. No file is
// opened, so this also shows that the store works purely in memory.
TEST_F(PrefsTest, Prefs_AKeyReadAsAnotherTypeGivesTheDefault) {
    const TypeCase cases[] = {
        {"int as int", EKind::Int, EKind::Int, true},
        {"int as float", EKind::Int, EKind::Float, false},
        {"int as string", EKind::Int, EKind::String, false},
        {"float as float", EKind::Float, EKind::Float, true},
        {"float as int", EKind::Float, EKind::Int, false},
        {"float as string", EKind::Float, EKind::String, false},
        {"string as string", EKind::String, EKind::String, true},
        {"string as int", EKind::String, EKind::Int, false},
        {"string as float", EKind::String, EKind::Float, false},
        {"missing as int", EKind::None, EKind::Int, false},
        {"missing as float", EKind::None, EKind::Float, false},
        {"missing as string", EKind::None, EKind::String, false},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs prefs;
        if (c.stored == EKind::Int) prefs.SetInt("Key", 5);
        if (c.stored == EKind::Float) prefs.SetFloat("Key", 5.5f);
        if (c.stored == EKind::String) prefs.SetString("Key", "five");
        // The key exists whatever type the read asks for, so a default from a mismatched read does
        // not mean the key is absent.
        EXPECT_EQ(prefs.HasKey("Key"), c.stored != EKind::None);
        switch (c.read) {
        case EKind::Int:
            // The default -7 differs from both the stored 5 and a plain 0, so a getter that
            // ignored its default argument would be noticed.
            EXPECT_EQ(prefs.GetInt("Key", -7), c.givesStored ? 5 : -7);
            break;
        case EKind::Float:
            EXPECT_EQ(prefs.GetFloat("Key", -7.5f), c.givesStored ? 5.5f : -7.5f);
            break;
        case EKind::String:
            EXPECT_EQ(prefs.GetString("Key", "none"), c.givesStored ? "five" : "none");
            break;
        case EKind::None:
            break;
        }
    }
}

// A key has one value of one type at a time. Setting a float over an int removes the int, which
// matters for the file too: the same key in two sections counts as damage on load.
TEST_F(PrefsTest, Prefs_SettingAnotherTypeReplacesTheKeyAndDeletingForgetsIt) {
    Prefs prefs;
    prefs.SetInt("Difficulty", 2);
    prefs.SetFloat("Difficulty", 0.5f);
    EXPECT_EQ(prefs.GetInt("Difficulty", -1), -1);
    EXPECT_EQ(prefs.GetFloat("Difficulty"), 0.5f);
    prefs.SetInt("Attempts", 3);
    prefs.DeleteKey("Difficulty");
    // Deleting an unknown key must be harmless; the checks below show that the other key survives
    // it.
    prefs.DeleteKey("NeverSet");
    EXPECT_FALSE(prefs.HasKey("Difficulty"));
    EXPECT_EQ(prefs.GetInt("Attempts"), 3);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Attempts"));
}

// Non-finite floats have no JSON number form, and strings must be valid UTF-8. Such values are
// turned away when they are set, not at Save, so one bad call cannot spoil the whole file.
TEST_F(PrefsTest, Prefs_ValuesTheFileCannotHoldAreRefusedAndTheOldValueStays) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    prefs.SetFloat("Music", 0.5f);
    prefs.SetString("Player", "Ann");
    // Capturing starts after the two valid values are set, so the count below belongs to the five
    // refused calls, one line apiece.
    LogCapture log;
    prefs.SetFloat("Music", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("Music", std::numeric_limits<float>::infinity());
    prefs.SetString("Player", "\xff\xfe");
    prefs.SetString("Player", "\xed\xa0\x80"); // a lone surrogate
    // Keys are held to the same UTF-8 rule as string values; here the value is fine and the key is
    // what gets refused.
    prefs.SetInt("\xc0\xaf", 1);               // an overlong slash
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(prefs.GetFloat("Music"), 0.5f);
    EXPECT_EQ(prefs.GetString("Player"), "Ann");
    EXPECT_FALSE(prefs.HasKey("\xc0\xaf"));
    // Saving must still work after the refusals, with the earlier 0.5 and "Ann" going to disk.
    ASSERT_TRUE(prefs.Save());

    Prefs loaded;
    loaded.Open(m_File.string());
    EXPECT_EQ(loaded.GetFloat("Music"), 0.5f);
    EXPECT_EQ(loaded.GetString("Player"), "Ann");
}

// Calls WriteTemp without CommitTemp to stop a save halfway. The main file must stay byte for byte
// the same, and a restart must load 0.25 and 1, not the newer 0.75 and 3 waiting in the temporary
// file.
TEST_F(PrefsTest, Prefs_SaveInterruptedBeforeTheRenameKeepsTheOldFile) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    prefs.SetFloat("Music", 0.25f);
    prefs.SetInt("Difficulty", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string saved = ReadFile(m_File);

    prefs.SetFloat("Music", 0.75f);
    prefs.SetInt("Difficulty", 3);
    ASSERT_TRUE(prefs.WriteTemp());
    // The game dies here: the temporary file is complete, the rename never happens.
    EXPECT_TRUE(fs::exists(m_File.string() + ".tmp"));
    // Comparing the bytes with the earlier snapshot catches a rewrite that a check of the loaded
    // values could miss.
    EXPECT_EQ(ReadFile(m_File), saved);

    Prefs restarted;
    LogCapture log;
    ASSERT_TRUE(restarted.Open(m_File.string()));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(restarted.GetFloat("Music"), 0.25f);
    EXPECT_EQ(restarted.GetInt("Difficulty"), 1);
}

TEST_F(PrefsTest, Prefs_SaveReplacesTheOldFileOnlyWhenTheNewOneIsComplete) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    prefs.SetInt("Attempts", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string saved = ReadFile(m_File);
    // A second name for the old file: the old file is never rewritten in place, only replaced by the rename.
    const fs::path oldCopy = m_Folder / "old-link";
    // A hard link shares the file itself, not just its contents. Truncating and rewriting the file
    // would change what both names show, whereas a rename moves the main name to a new file and
    // leaves the link on the old one.
    fs::create_hard_link(m_File, oldCopy);

    prefs.SetInt("Attempts", 2);
    ASSERT_TRUE(prefs.WriteTemp());
    // After WriteTemp both names still lead to the same file, so the first step has not touched
    // the main path.
    EXPECT_TRUE(fs::equivalent(m_File, oldCopy));
    ASSERT_TRUE(prefs.CommitTemp());
    EXPECT_FALSE(fs::equivalent(m_File, oldCopy));
    // The old contents are still whole under the second name, which proves that the replaced file
    // was not written to.
    EXPECT_EQ(ReadFile(oldCopy), saved);
    EXPECT_FALSE(fs::exists(m_File.string() + ".tmp"));

    // Another complete Save after the two manual steps shows that the store can be reused once a
    // commit has gone through.
    prefs.SetInt("Attempts", 3);
    ASSERT_TRUE(prefs.Save());
    Prefs loaded;
    loaded.Open(m_File.string());
    EXPECT_EQ(loaded.GetInt("Attempts"), 3);
}

// CommitTemp depends on an earlier WriteTemp. Save has already used up its temporary file, so
// committing again finds nothing to rename: it returns false, logs one line and leaves the saved 4
// in place.
TEST_F(PrefsTest, Prefs_CommitWithoutATemporaryFileFailsAndKeepsTheFile) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    prefs.SetInt("Attempts", 4);
    ASSERT_TRUE(prefs.Save());
    LogCapture log;
    EXPECT_FALSE(prefs.CommitTemp());
    EXPECT_EQ(log.Lines().size(), 1u);
    Prefs loaded;
    loaded.Open(m_File.string());
    EXPECT_EQ(loaded.GetInt("Attempts"), 4);
}

// A bad file and a fragment its log line must contain. The text is a std::string so that it can
// hold a zero byte: the garbage case passes length 19 for 18 visible and control characters plus
// the terminating zero.
struct DamageCase {
    const char* name;
    std::string text;
    const char* place; // part of the log line that says what is wrong
};

// Damage ranges from unparsable text to valid JSON of the wrong shape. One bad entry rejects the
// whole file: defaults are used, the original is kept under a new name, and Open still returns
// true because the path itself is usable.
TEST_F(PrefsTest, Prefs_DamagedFileGivesDefaultsIsMovedAsideAndLoggedOnce) {
    // Syntax errors are located by line, wrong structure by the section or key at fault. For
    // example, 4294967296 is 2 to the power 32, valid JSON but too large for an int, so the log
    // names 'Attempts'.
    const DamageCase cases[] = {
        {"garbage", std::string("\x01\x02 not json at all", 19), "line 1"},
        {"empty", "", "line 1"},
        {"cut short", "{\"ints\": {\"Attempts\": 3", "line 1"},
        {"not utf-8", "{\"strings\": {\"Player\": \"\xff\"}}", "line 1"},
        {"array at the top", "[1, 2, 3]", "top level"},
        {"section is an array", "{\"ints\": [1]}", "'ints'"},
        {"unknown section", "{\"bools\": {\"Attempts\": true}}", "'bools'"},
        {"string in ints", "{\"ints\": {\"Attempts\": \"3\"}}", "'Attempts'"},
        {"fraction in ints", "{\"ints\": {\"Attempts\": 1.5}}", "'Attempts'"},
        {"int too large", "{\"ints\": {\"Attempts\": 4294967296}}", "'Attempts'"},
        {"float too large", "{\"floats\": {\"Music\": 1e300}}", "1e300"},
        {"control character in a key", "{\"ints\": {\"At\\ntempts\": \"3\"}}", "'At\\x0Atempts'"},
        {"string in floats", "{\"floats\": {\"Music\": \"loud\"}}", "'Music'"},
        {"number in strings", "{\"strings\": {\"Player\": 3}}", "'Player'"},
        {"key in two sections", "{\"ints\": {\"Music\": 1}, \"floats\": {\"Music\": 0.5}}", "'Music'"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case with an empty folder makes the number in the moved file's name begin
        // at 1 again.
        fs::remove_all(m_Folder);
        fs::create_directories(m_File.parent_path());
        WriteFile(m_File, c.text);

        Prefs prefs;
        LogCapture log;
        ASSERT_TRUE(prefs.Open(m_File.string()));
        // This has to be an ASSERT, since the lines below index the first log entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(m_File.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.place), std::string::npos) << log.Lines()[0];
        // Text from the file ends up in the log line. The key with a newline in it must appear
        // escaped as \x0A, or one report would be split into two lines.
        EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
        EXPECT_EQ(prefs.GetInt("Attempts", 7), 7);
        EXPECT_EQ(prefs.GetFloat("Music", 0.5f), 0.5f);
        EXPECT_EQ(prefs.GetString("Player", "nobody"), "nobody");
        // The damaged file is moved, not copied, which leaves the path free for a new one.
        EXPECT_FALSE(fs::exists(m_File));
        const fs::path aside = m_File.string() + ".damaged-1";
        // The player's data is kept exactly as found, so it can still be repaired by hand.
        EXPECT_EQ(ReadFile(aside), c.text);

        // The store carries on with a fresh file.
        prefs.SetInt("Attempts", 1);
        ASSERT_TRUE(prefs.Save());
        Prefs loaded;
        loaded.Open(m_File.string());
        EXPECT_EQ(loaded.GetInt("Attempts"), 1);
        // The same capture is still running, so saving and loading the fresh file must not have
        // added a second line.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// The suffix counts up to a free number: "first" goes to .damaged-1, and the next damaged file
// finds that name taken and goes to .damaged-2. Reopening with the same store is allowed.
TEST_F(PrefsTest, Prefs_ASecondDamagedFileDoesNotReplaceTheFirst) {
    fs::create_directories(m_File.parent_path());
    WriteFile(m_File, "first");
    Prefs prefs;
    prefs.Open(m_File.string());
    WriteFile(m_File, "second");
    prefs.Open(m_File.string());
    EXPECT_EQ(ReadFile(m_File.string() + ".damaged-1"), "first");
    EXPECT_EQ(ReadFile(m_File.string() + ".damaged-2"), "second");
}

// Open must not read, adopt or remove a leftover temporary file. Both a cut one and a complete one
// are tried; the complete one holds 9, so loading it by mistake would show up against the saved 5.
TEST_F(PrefsTest, Prefs_StaleTemporaryFileIsIgnored) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(m_File.string()));
        prefs.SetInt("Attempts", 5);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string temp = m_File.string() + ".tmp";
    for (const std::string& leftover :
         {std::string("{\"ints\": {\"Attem"), std::string("{\"ints\": {\"Attempts\": 9}}")}) {
        WriteFile(temp, leftover);
        Prefs prefs;
        LogCapture log;
        ASSERT_TRUE(prefs.Open(m_File.string()));
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(prefs.GetInt("Attempts"), 5);
        // Open leaves the leftover as it was; the next successful save is what clears it away, as
        // the end of this test checks.
        EXPECT_EQ(ReadFile(temp), leftover);
    }

    // A first save that died before its rename leaves only the temporary file: the game starts from defaults.
    fs::remove(m_File);
    Prefs fresh;
    LogCapture log;
    ASSERT_TRUE(fresh.Open(m_File.string()));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fresh.HasKey("Attempts"));
    fresh.SetInt("Attempts", 6);
    ASSERT_TRUE(fresh.Save());
    EXPECT_FALSE(fs::exists(temp));
}

// Without a successful Open there is no path to write to. Two Saves and one WriteTemp fail but
// share a single log line, so a game that saves often does not flood the log. The values in memory
// are unaffected.
TEST_F(PrefsTest, Prefs_SaveWithoutAnOpenedFileWritesNothingAndSaysSoOnce) {
    Prefs prefs;
    prefs.SetInt("Attempts", 1);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.WriteTemp());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(prefs.Path().empty());
    EXPECT_EQ(prefs.GetInt("Attempts"), 1);
}

TEST_F(PrefsTest, Prefs_OpenFailsOnlyWhenTheFolderCannotBeMade) {
    fs::create_directories(m_Folder);
    // A plain file in the middle of the path makes creating the folders below it fail, even for a
    // user with full rights, which changing permissions would not guarantee.
    WriteFile(m_Folder / "blocker", "a file where a folder should be");
    const fs::path file = m_Folder / "blocker" / "merrowby" / "prefs.json";
    Prefs prefs;
    LogCapture log;
    EXPECT_FALSE(prefs.Open(file.string()));
    EXPECT_EQ(log.Lines().size(), 1u);
    // The store still works in memory; saving reports the failure instead of pretending.
    prefs.SetInt("Attempts", 2);
    EXPECT_EQ(prefs.GetInt("Attempts"), 2);
    EXPECT_FALSE(prefs.Save());

    // Open can be tried again on another path. It replaces what is in memory with the contents of
    // that file, so the 2 set after the failed Open is gone.
    EXPECT_TRUE(prefs.Open(m_File.string()));
    EXPECT_TRUE(fs::is_directory(m_File.parent_path()));
    EXPECT_FALSE(prefs.HasKey("Attempts"));
}

struct NotAFileCase {
    const char* name;
    const char* kind; // as the log line names it
};

// Open accepts a regular file, a link to one or a free path. Anything else is left alone: renaming
// a save over it would destroy something the game does not own. Open returns false here, unlike
// for a damaged file, and the store goes on in memory.
TEST_F(PrefsTest, Prefs_APathThatIsNotAFileIsRefusedAndNeverReplaced) {
    const NotAFileCase cases[] = {
        {"pipe", "a pipe"},
        {"folder", "a folder"},
        {"link to a folder", "a link to a folder"},
        {"link to a pipe", "a link to a pipe"},
        {"link to nothing", "a link to nothing"},
    };
    for (const NotAFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Folder);
        fs::create_directories(m_File.parent_path());
        const fs::path pipe = m_Folder / "pipe";
        const fs::path folder = m_Folder / "folder";
        // Opening a pipe for reading normally waits for a writer, so a store that read the path
        // without checking its type first could hang on this case.
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        fs::create_directories(folder);
        const std::string name = c.name;
        // Renaming puts the pipe or folder itself at the save path; in the link cases they stay
        // where they are as targets.
        if (name == "pipe") fs::rename(pipe, m_File);
        if (name == "folder") fs::rename(folder, m_File);
        if (name == "link to a folder") fs::create_directory_symlink(folder, m_File);
        if (name == "link to a pipe") fs::create_symlink(pipe, m_File);
        if (name == "link to nothing") fs::create_symlink(m_Folder / "nowhere", m_File);
        // symlink_status describes the link itself and status what it leads to. Recording both
        // lets the end of the loop check that neither the link nor its target changed type. For
        // the link to nothing, the second is "not found".
        const auto before = fs::symlink_status(m_File).type();
        const auto beforeTarget = fs::status(m_File).type();

        Prefs prefs;
        LogCapture log;
        EXPECT_FALSE(prefs.Open(m_File.string()));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("'" + m_File.string() + "' is " + c.kind), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("using defaults without saving"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(prefs.GetInt("Attempts", 7), 7);

        // The game runs on: values stay in memory, saving writes nothing and says nothing more.
        prefs.SetInt("Attempts", 2);
        EXPECT_EQ(prefs.GetInt("Attempts"), 2);
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(prefs.CommitTemp());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(fs::symlink_status(m_File).type(), before);
        // Going through symlink_status also finds a dangling link at this name, which a plain
        // exists would report as missing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_File.string() + ".tmp")));
        // Writing through the dangling link would have created its target, so the target must
        // still be missing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_Folder / "nowhere")));
        EXPECT_EQ(fs::status(m_File).type(), beforeTarget);
    }
}

// The type check at Open is not enough, because the path can change afterwards. CommitTemp looks
// again before the rename, and a refused commit also cleans up its temporary file.
TEST_F(PrefsTest, Prefs_APathThatTurnsIntoSomethingElseBeforeTheSaveIsNotReplaced) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    prefs.SetInt("Attempts", 1);
    ASSERT_TRUE(prefs.WriteTemp());
    // Nothing has been saved yet, so the path is free and a folder can take its place between the
    // two steps.
    fs::create_directories(m_File);
    LogCapture log;
    EXPECT_FALSE(prefs.CommitTemp());
    EXPECT_FALSE(prefs.Save());
    // The commit and the following Save hit the same obstacle, but it is reported once for both.
    EXPECT_EQ(log.Count("is a folder, not a file the game may replace"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(m_File));
    EXPECT_FALSE(fs::exists(m_File.string() + ".tmp"));
}

// Players may keep the real file elsewhere and link to it. A rename onto the link would replace
// the link with a plain file and leave the real one outdated, so the save has to land on the
// link's target.
TEST_F(PrefsTest, Prefs_ALinkToAFileIsSavedThroughAndStaysALink) {
    fs::create_directories(m_File.parent_path());
    const fs::path real = m_Folder / "dotfiles" / "merrowby.json";
    fs::create_directories(real.parent_path());
    WriteFile(real, "{\"ints\": {\"Attempts\": 3}}");
    fs::create_symlink(real, m_File);

    Prefs prefs;
    LogCapture log;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    EXPECT_EQ(prefs.GetInt("Attempts"), 3);
    prefs.SetInt("Attempts", 4);
    ASSERT_TRUE(prefs.Save());
    // The streamed message is evaluated only if the check fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(fs::is_symlink(m_File));
    EXPECT_EQ(fs::read_symlink(m_File), real);
    Prefs loaded;
    loaded.Open(m_File.string());
    EXPECT_EQ(loaded.GetInt("Attempts"), 4);
}

// Plants a link under the temporary name. Opening that name and writing would follow the link and
// overwrite the victim; removing it first and creating a new file does not.
TEST_F(PrefsTest, Prefs_TheTemporaryFileIsMadeAnewForThePlayerAlone) {
    fs::create_directories(m_File.parent_path());
    // A stale temporary name that leads elsewhere: removed, never written through.
    const fs::path victim = m_Folder / "victim";
    WriteFile(victim, "untouched");
    fs::create_symlink(victim, m_File.string() + ".tmp");
    // With a mask of zero the system takes no permission bits away, so the mode checked below is
    // the one the store asked for and not a result of the user's settings.
    const mode_t oldMask = ::umask(0);
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(m_File.string()));
    prefs.SetInt("Attempts", 1);
    // The result is kept until the mask is restored, because a failing ASSERT returns at once and
    // would leave the zero mask to later tests.
    const bool saved = prefs.Save();
    ::umask(oldMask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadFile(victim), "untouched");
    struct stat info {};
    ASSERT_EQ(::stat(m_File.c_str(), &info), 0);
    // The rename carries over the temporary file's mode: read and write for the owner, nothing for
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_File.string() + ".tmp")));
}

// An empty optional stands for a variable that is not set, which is a different case from one set
// to an empty string.
struct PathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty or relative, it is passed
// over for .local/share under HOME, so saves do not depend on the folder the game was started
// from.
TEST(PrefsPath, Prefs_DefaultPathFollowsTheUsersDataFolder) {
    const PathCase cases[] = {
        {"data home set", "/data/home", "/home/ann", "/data/home/merrowby/prefs.json"},
        {"data home empty", "", "/home/ann", "/home/ann/.local/share/merrowby/prefs.json"},
        {"data home relative", "relative/dir", "/home/ann", "/home/ann/.local/share/merrowby/prefs.json"},
        {"data home unset", std::nullopt, "/home/bob", "/home/bob/.local/share/merrowby/prefs.json"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultPath(), c.expected);
    }
}

} // namespace
