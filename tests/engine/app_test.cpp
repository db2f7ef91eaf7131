// The game binary's command line and a headless run of it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/merrowby/CommandLine.h"

namespace {

int RunGame(const std::string& args) {
    std::string command = std::string(MERROWBY_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppTest, HeadlessRunEndsCleanlyAndBadArgumentsFail) {
    std::string prefs = (std::filesystem::temp_directory_path() / "merrowby-app-test-prefs.json").string();
    EXPECT_EQ(RunGame("--headless --frames 600 --dt 0.016 --seed 7 --prefs " + prefs), 0);
    EXPECT_EQ(RunGame("--bogus"), 2);
    EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1"), 1);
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
    };
    for (const Case& c : cases) {
        engine::CommandLine line;
        std::string error;
        EXPECT_EQ(line.Parse(c.args, error), std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
