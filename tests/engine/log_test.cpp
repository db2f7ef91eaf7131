// The log: what a damaged file puts into a line is shown as printable text, one line per report.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Writes through Log and reads the result back from a LogCapture that lives for one test or one
// table row. Control bytes and bytes that are not valid UTF-8 must come out as \x and two hex
// digits, while valid text stays as it was. Overlong lines must end in three dots, and debug lines
// must appear only while the debug switch is on.
TEST(LogTest, BytesATerminalWouldObeyAreEscapedAndTextIsKept) {
    struct Case {
        const char* name;
        std::string raw;
        std::string shown;
    } cases[] = {
        {"plain", "Missing asset \"scenes/Hall.json\"", "Missing asset \"scenes/Hall.json\""},
        {"escape sequences", "\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"line breaks and tabs", "one\ntwo\r\tthree", "one\\x0Atwo\\x0D\\x09three"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"C1 control in UTF-8", "\xc2\x9b[31m", "\\xC2\\x9B[31m"},
        {"letters of other languages", "Hráč Игрок ✓", "Hráč Игрок ✓"},
        {"bytes that are not UTF-8", "\x89PNG\xff\xfe", "\\x89PNG\\xFF\\xFE"},
        {"a character cut short", "ok \xd0", "ok \\xD0"},
        {"overlong and surrogate forms", "\xc0\xaf \xed\xa0\x80", "\\xC0\\xAF \\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        Log::Error(c.raw);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0], c.shown);
    }
}

TEST(LogTest, ARunawayLineIsCutToASaneLength) {
    LogCapture log;
    Log::Error(std::string(100000, 'x'));
    // Each byte becomes a four-character escape, so these 5000 would fill 20000 characters if
    // nothing were cut.
    Log::Error(std::string(5000, '\x01'));
    Log::Error(std::string(2000, 'x') + "\xd0\x96");
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const std::string& line : log.Lines()) {
        // The upper bound is the limit plus the three dots.
        EXPECT_LE(line.size(), Log::MAX_LINE_LENGTH + 3);
        EXPECT_GE(line.size(), Log::MAX_LINE_LENGTH - 4);
        EXPECT_EQ(line.substr(line.size() - 3), "...");
    }
    EXPECT_EQ(log.Lines()[1].substr(0, 8), "\\x01\\x01");
}

TEST(LogTest, DebugLinesAreWrittenOnlyWhileSwitchedOn) {
    LogCapture log;
    ASSERT_FALSE(Log::IsDebug());
    Log::Debug("Hit Crate");
    EXPECT_TRUE(log.Lines().empty());
    Log::SetDebug(true);
    Log::Debug("Hit Crate");
    // The switch is static, and this test itself starts by requiring it to be off.
    Log::SetDebug(false);
    Log::Debug("Hit Shelf");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Hit Crate");
}

} // namespace
