// The same seed and input file on a fixed frame time play the same frames, however fast the machine runs them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestTemp.h"

namespace {

// The frame-numbered lines of a headless run of the first-game input: scenes going live and messages sent.
std::vector<std::string> TraceOfDemoGame(const std::string& tag, std::string& output) {
    std::string prefs = (TestTemp() / ("merrowby-repeat-" + std::to_string(::getpid()) + tag + ".json")).string();
    std::filesystem::remove(prefs); // a fresh install each time
    output.clear();
    int status = RunGame("--headless --frames 420 --dt 0.016666 --seed 11 --trace-messages --prefs " + prefs +
                             " --input " MERROWBY_SOURCE_DIR "/tools/demo/first_game.input",
                         &output);
    std::filesystem::remove(prefs);
    EXPECT_EQ(status, 0) << output;
    std::vector<std::string> trace;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("frame ", 0) == 0) trace.push_back(line);
    }
    return trace;
}

bool Has(const std::vector<std::string>& trace, const std::string& part) {
    for (const std::string& line : trace) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(RepeatableRun, DemoInputPlaysTheSameFramesTwice) {
    std::string firstOutput, secondOutput;
    std::vector<std::string> first = TraceOfDemoGame("a", firstOutput);
    std::vector<std::string> second = TraceOfDemoGame("b", secondOutput);
    // The run gets from the menu through the loading screen into a running level.
    EXPECT_TRUE(Has(first, ": scene StartScene live")) << firstOutput;
    EXPECT_TRUE(Has(first, ": scene Merrowby live")) << firstOutput;
    EXPECT_TRUE(Has(first, ": message player.spawned")) << firstOutput;
    EXPECT_EQ(first, second) << firstOutput << "\n---\n" << secondOutput;
}

} // namespace
