// The game binary's command line and a headless run of it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "ScopedEnv.h"
#include "apps/merrowby/CommandLine.h"
#include "support/GameRun.h"
#include "support/TestTemp.h"

namespace {

// Runs the game binary as a child process and checks its exit status and text, and also feeds
// argument lists straight to the parser in this process. RunGameFor passes its arguments through
// the shell and brings back one output stream with the exit code; the tests then compare that text
// whole, count phrases in it with CountOf, or match it against patterns. ReadAll brings in files
// the checks need, such as the README and the log. Most runs are short and write their preferences
// into the temporary folder.
struct GameRun {
    // Stays -1 when the pipe could not be opened or the command did not exit normally, so it
    // cannot pass for an expected 0 or 2.
    int status = -1;
    std::string output; // what the game wrote to stdout, or to stderr with `errors`
};

GameRun RunGameFor(const std::string& args, bool errors) {
    // The order of the redirections matters: 2>&1 first points stderr at the pipe, then stdout
    // alone is dropped. The other way round both would end in /dev/null. The shell splits args at
    // spaces, so a path in it must hold none.
    std::string command = std::string(MERROWBY_BINARY) + " " + args + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    // Reads to the end before pclose, which closes the reading end; a game still writing then
    // would fail on a broken pipe. A block may be partly filled and has no terminator, hence the
    // append with n.
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked before it
    // can be compared with 0 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened gives an empty string rather than an error, so the caller's
// comparison is what fails.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Continues after each match, so overlapping ones count once: "aa" is found once in "aaa". The
    // part must not be empty, since an empty one matches without moving on.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(AppTest, HeadlessRunEndsCleanlyAndBadArgumentsFail) {
    std::string prefs = (TestTemp() / "merrowby-app-test-prefs.json").string();
    EXPECT_EQ(RunGame("--headless --frames 600 --dt 0.016 --seed 7 --prefs " + prefs), 0);
    // A command line that does not parse ends with 2; the next one parses but names a scene that
    // does not exist, and ends with 1.
    EXPECT_EQ(RunGame("--bogus"), 2);
    EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1"), 1);
}

// Every figure of the report, with a number where one belongs.
TEST(AppTest, StatsPrintTheFrameSplitDrawCallsLoadAndMemory) {
    std::string prefs = (TestTemp() / "merrowby-app-test-stats-prefs.json").string();
    std::string output;
    ASSERT_EQ(RunGame("--headless --frames 120 --stats --prefs " + prefs, &output), 0) << output;
    // The " +" lets the columns be padded to any width, and [1-9] turns down a peak memory of
    // zero.
    const char* figures[] = {
        R"(stats: 120 frames, ms: median / 95% / 99% / max)",
        R"(stats: frame +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3})",
        R"(stats: simulation +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3})",
        R"(stats: 3D +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3})",
        R"(stats: GUI +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3} / +\d+\.\d{3})",
        R"(stats: draw calls +\d+ / +\d+ / +\d+ / +\d+)",
        R"(stats: level load: none measured)", // the menu loads no level
        R"(stats: peak memory [1-9]\d*\.\d MB)",
    };
    // Each pattern may match anywhere in the output, so the order of the lines is not checked.
    for (const char* figure : figures)
        EXPECT_TRUE(std::regex_search(output, std::regex(figure))) << figure << "\n" << output;

    // Every N frames too, over those frames; the development start measures the level's load.
    output.clear();
    // 150 frames at one report per 50 give the three reports counted below.
    ASSERT_EQ(RunGame("--headless --scene Merrowby --frames 150 --dt 0.02 --stats-every 50 --prefs " + prefs, &output),
              0)
        << output;
    // Kept in a named variable because the iterators refer to the regex while they walk the
    // output.
    std::regex report(R"(stats: 50 frames, ms)");
    EXPECT_EQ(std::distance(std::sregex_iterator(output.begin(), output.end(), report), std::sregex_iterator()), 3)
        << output;
    EXPECT_TRUE(std::regex_search(
        output,
        std::regex(R"(stats: level load \d+\.\d{3} s in \d+ frames: \d+\.\d{3} s fixed waits, \d+\.\d{3} s loading)")))
        << output;
    std::filesystem::remove(prefs);
}

TEST(AppTest, CommandLineNamesTheBadArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* error; // empty: accepted
    } cases[] = {
        {{"--headless", "--frames", "10", "--dt", "0.02", "--scene", "Merrowby"}, ""},
        {{"--frames"}, "missing value for --frames"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames from 1 to 100000000, not \"ten\""},
        {{"--frames", "0"}, "--frames needs a whole number of frames from 1 to 100000000, not \"0\""},
        {{"--seed", "1", "--headless", "--seed", "2"}, "--seed is given twice"},
        {{"--trace-messages", "--trace-messages"}, "--trace-messages is given twice"},
        {{"-h", "--help"}, "--help is given twice"},
        {{"--headless", "--offscreen"}, "--headless and --offscreen exclude each other"},
        {{"--dt", "0"}, "--dt needs a frame time in seconds above 0 and up to 1, not \"0\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
        {{"--scene", "--headless"}, "missing value for --scene"},
        {{"--fly"}, "unknown argument \"--fly\""},
        {{"--lang", "cs"}, ""},
        {{"--lang", "Czech"}, "--lang needs a two-letter language code such as cs, not \"Czech\""},
        {{"--stats", "--stats-every", "60"}, ""},
        {{"--stats-every", "0"}, "--stats-every needs a whole number of frames from 1 on, not \"0\""},
        {{"--size", "2400x1080"}, ""},
        {{"--size", "1024"},
         "--size needs a width and a height in pixels from 64 to 8192 such as 1024x768, not \"1024\""},
        {{"--size", "10x10"},
         "--size needs a width and a height in pixels from 64 to 8192 such as 1024x768, not \"10x10\""},
        {{"--bot", "--games", "100", "--difficulty", "Hard", "--careless"}, ""},
        {{"--bot", "--games", "0"}, "--games needs a whole number of games from 1 to 1000000, not \"0\""},
        {{"--bot", "--difficulty", "DEBUG"}, "--difficulty needs Practice, Easy, Normal or Hard, not \"DEBUG\""},
        {{"--careless"}, "--careless needs --bot"},
        {{"--games", "3"}, "--games needs --bot"},
        {{"--bot", "--input", "game.input"},
         "--input does not go with --bot, which starts from the menu and plays itself"},
    };
    // Parser and error text are new for each case, so an option seen in one case cannot count as
    // given twice in the next.
    for (const Case& c : cases) {
        engine::CommandLine line;
        std::string error;
        // Parse must return true exactly where the expected error is empty, and the error text
        // must then stay empty too.
        EXPECT_EQ(line.Parse(c.args, error), std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(AppTest, HelpPrintsTheUsageTheReadmeLists) {
    GameRun help = RunGameFor("--help", false);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, engine::CommandLine::Usage());
    std::string readme = ReadAll(std::filesystem::path(MERROWBY_SOURCE_DIR) / "README.md");
    // Includes the opening fence, so skipping the heading's length lands on the first character of
    // the usage text.
    const std::string heading = "## Command line\n\n```\n";
    size_t start = readme.find(heading);
    // Stops here on a missing heading, as adding to npos would wrap round to a wrong position.
    ASSERT_NE(start, std::string::npos) << "the README has no command line section";
    start += heading.size();
    // Searched from start, so the opening fence is not taken for the closing one. The usage's last
    // newline stays in the compared text, which must match byte for byte.
    size_t end = readme.find("```\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(readme.substr(start, end - start), help.output);
}

TEST(AppTest, ABadArgumentIsOneLineAndStatus2) {
    for (const char* args : {"--seed 1 --seed 2", "--frames 0", "--bogus", "--headless --offscreen"}) {
        GameRun run = RunGameFor(args, true);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(CountOf(run.output, "\n"), 1u) << args << ": " << run.output;
        // rfind with position 0 tries only the very beginning, so this is a prefix test: 0 on a
        // match, npos otherwise.
        EXPECT_EQ(run.output.rfind("merrowby: ", 0), 0u) << run.output;
    }
}

TEST(AppTest, TheLogFileGetsEveryLineAndAnUnknownLanguageIsToldOnce) {
    auto temp = TestTemp();
    std::string logFile = (temp / "merrowby-app-test.log").string();
    std::string prefs = (temp / "merrowby-app-test-log-prefs.json").string();
    std::string shot = (temp / "merrowby-app-test-log.png").string();
    // A log left by an earlier run must not add to the counts below.
    std::filesystem::remove(logFile);
    GameRun run = RunGameFor("--offscreen --frames 2 --dt 0.02 --lang xx --prefs " + prefs + " --screenshot " + shot +
                                 " --log " + logFile,
                             true);
    EXPECT_EQ(run.status, 0) << run.output;
    std::string log = ReadAll(logFile);
    const std::string warning = "warning: There are no texts in the language \"xx\"";
    const std::string info = "Screenshot of frame 2 written to";
    // Two frames are run, so a warning repeated on each frame would be counted twice.
    EXPECT_EQ(CountOf(log, warning), 1u) << log;
    EXPECT_EQ(CountOf(log, info), 1u) << log;
    // The file holds the same lines as the terminal.
    EXPECT_EQ(log, run.output);
    for (const std::string& path : {logFile, prefs, shot})
        std::filesystem::remove(path);
}

} // namespace

// The bot's games print a line each and a summary; with no preference file named it keeps its own and leaves none.
TEST(AppTest, TheBotPrintsItsGamesAndLeavesNoPreferencesBehind) {
    // Its own temporary folder: other runs on the machine make and remove bot files of their own.
    std::filesystem::path temp = TestTemp() / "bot-temp";
    std::filesystem::create_directories(temp);
    ScopedEnv env;
    // Set before the run because the game inherits its environment when it is started.
    env.Set("TMPDIR", temp.string());
    std::string output;
    ASSERT_EQ(RunGame("--headless --bot --games 2 --difficulty Practice --seed 3", &output), 0) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(game 1  Practice  won  \d+ s  catches 0  wishes \d+/\d+)")))
        << output;
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(game 2  Practice  won)"))) << output;
    // Two wins out of two make 100%, and no catches make 0%; the brackets are escaped to match
    // literally.
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(2 games  won 2 \(100%\)  caught in 0 \(0%\))"))) << output;
    EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the bot's own preferences are gone";
}
