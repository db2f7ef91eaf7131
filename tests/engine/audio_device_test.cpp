// The game on a machine without a sound card: it says so once, in its own words, and goes on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TestTemp.h"

namespace {

TEST(AudioDevice, AudioDevice_WithoutASoundCardTheGameSaysSoOnceAndGoesOn) {
    // Without the null driver OpenAL probes the system's real outputs; where there are none, their own complaints
    // must not reach the console.
    std::string prefs = (TestTemp() / "merrowby-audio-device-prefs.json").string();
    std::string command = "env -u ALSOFT_DRIVERS SDL_VIDEODRIVER=offscreen " + std::string(MERROWBY_BINARY) +
                          " --offscreen --frames 5 --dt 0.016 --prefs " + prefs + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // A machine with a sound card opens it and says nothing.
    EXPECT_TRUE(output.empty() || output == "No sound device: the game goes on without sound\n") << output;
    std::filesystem::remove(prefs);
}

} // namespace
