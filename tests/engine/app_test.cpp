// The game binary's command line and a headless run of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "apps/merrowby/CommandLine.h"
#include "support/GameRun.h"

namespace {

TEST(AppTest, HeadlessRunEndsCleanlyAndBadArgumentsFail) {
    std::string prefs = (std::filesystem::temp_directory_path() / "merrowby-app-test-prefs.json").string();
    EXPECT_EQ(RunGame("--headless --frames 600 --dt 0.016 --seed 7 --prefs " + prefs), 0);
    EXPECT_EQ(RunGame("--bogus"), 2);
    EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1"), 1);
}

// Every figure of the report, with a number where one belongs.
TEST(AppTest, StatsPrintTheFrameSplitDrawCallsLoadAndMemory) {
    std::string prefs = (std::filesystem::temp_directory_path() / "merrowby-app-test-stats-prefs.json").string();
    std::string output;
    ASSERT_EQ(RunGame("--headless --frames 120 --stats --prefs " + prefs, &output), 0) << output;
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
    for (const char* figure : figures)
        EXPECT_TRUE(std::regex_search(output, std::regex(figure))) << figure << "\n" << output;

    // Every N frames too, over those frames; the development start measures the level's load.
    output.clear();
    ASSERT_EQ(RunGame("--headless --scene Merrowby --frames 150 --dt 0.02 --stats-every 50 --prefs " + prefs, &output),
              0)
        << output;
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
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
        {{"--dt", "0"}, "--dt needs a frame time in seconds above 0 and up to 1, not \"0\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
        {{"--scene", "--headless"}, "missing value for --scene"},
        {{"--fly"}, "unknown argument \"--fly\""},
        {{"--lang", "cs"}, ""},
        {{"--lang", "Czech"}, "--lang needs a two-letter language code such as cs, not \"Czech\""},
        {{"--stats", "--stats-every", "60"}, ""},
        {{"--stats-every", "0"}, "--stats-every needs a whole number of frames from 1 on, not \"0\""},
    };
    for (const Case& c : cases) {
        engine::CommandLine line;
        std::string error;
        EXPECT_EQ(line.Parse(c.args, error), std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
