// Screenshots from the game binary: `--screenshot PATH[@FRAME]` with a real offscreen context, and the flag's
// parsing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/merrowby/CommandLine.h"
#include "engine/assets/Sprite.h"
#include "support/GameRun.h"
#include "support/TestTemp.h"

namespace {

// Checks the screenshot flag from both ends. One test runs the real game binary offscreen, reads
// the file it leaves behind and decodes it; the other feeds argument lists straight to the parser
// without starting a game. The first shows that frame, path and exit code hold together in a run,
// the second pins the exact wording of each refusal.
TEST(ScreenshotTest, OffscreenRunWritesAPngOfTheAskedFrame) {
    std::filesystem::path dir = TestTemp() / "merrowby-screenshots";
    std::filesystem::create_directories(dir);
    std::filesystem::path shot = dir / "shot@home.png"; // an '@' without digits after it belongs to the name
    // A picture left by an earlier run would decode just as well, so it is removed before the game
    // starts.
    std::filesystem::remove(shot);
    std::string prefs = (dir / "prefs.json").string();
    std::string output;
    // Frame 3 of 4 is asked for, so a game that just saved its last frame would fail. The path now
    // holds two '@', and only the final "@3" is the frame.
    ASSERT_EQ(
        RunGame("--offscreen --frames 4 --dt 0.02 --prefs " + prefs + " --screenshot " + shot.string() + "@3", &output),
        0)
        << output;
    EXPECT_NE(output.find("Screenshot of frame 3 written to \"" + shot.string() + "\""), std::string::npos) << output;
    std::ifstream in(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::unique_ptr<engine::Sprite> picture = engine::Sprite::Decode(bytes.str(), error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->Width, 1280);
    EXPECT_EQ(picture->Height, 720);
    EXPECT_EQ(picture->PixelAt(0, 0).a, 1.0f);

    // A file that cannot be written fails the run with one line.
    EXPECT_EQ(RunGame("--offscreen --frames 2 --prefs " + prefs + " --screenshot " + (dir / "no/such/dir.png").string(),
                      &output),
              1);
    EXPECT_NE(output.find("could not be written"), std::string::npos) << output;
}

// Without an @ suffix the frame is the last one of the run: 9 with "--frames 9", and 1 when no
// frame count is given.
TEST(ScreenshotTest, FlagNamesItsFaults) {
    struct Case {
        std::vector<std::string> args;
        const char* error; // empty: accepted
        std::string path;
        int frame;
    } cases[] = {
        {{"--offscreen", "--screenshot", "a.png"}, "", "a.png", 1},
        {{"--offscreen", "--frames", "9", "--screenshot", "a.png"}, "", "a.png", 9},
        {{"--screenshot", "shots/a.png@12", "--offscreen"}, "", "shots/a.png", 12},
        {{"--offscreen", "--screenshot", "mail@home.png"}, "", "mail@home.png", 1},
        {{"--offscreen", "--screenshot", "a.png@0"}, "--screenshot needs a frame from 1 on, not \"0\"", "", 0},
        {{"--offscreen", "--screenshot", "@5"}, "--screenshot needs a file name", "", 0},
        {{"--offscreen", "--frames", "3", "--screenshot", "a.png@4"},
         "--screenshot frame 4 comes after the last frame (3)",
         "",
         0},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs a picture to take: use --offscreen or a window, not --headless",
         "",
         0},
        {{"--screenshot"}, "missing value for --screenshot", "", 0},
    };
    for (const Case& c : cases) {
        // A fresh CommandLine for each row keeps values parsed by one case out of the next.
        engine::CommandLine line;
        std::string error;
        bool ok = line.Parse(c.args, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
        // Refused rows carry "" and 0 only as fillers; path and frame are compared just for
        // accepted ones.
        if (!ok) continue;
        EXPECT_EQ(line.ScreenshotPath, c.path);
        EXPECT_EQ(line.ScreenshotFrame, c.frame);
    }
}

} // namespace
