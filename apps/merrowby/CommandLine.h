#pragma once
// The game's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/Engine.h"

namespace engine {

struct CommandLine {
    EVideoMode video = EVideoMode::Window;
    std::string scene = "StartScene"; // the scene opened first
    int frames = 0;                   // stop after this many frames (1 on); 0: no --frames, run until quit
    float dt = 0.0f;                  // s; a fixed frame time instead of the measured one; 0: measured
    bool seeded = false;
    uint32_t seed = 0;
    std::string prefsPath; // empty: the user's own preference file
    std::string logPath;
    bool traceMessages = false;
    bool debugAI = false;           // draw the guards' perception with the debug lines
    bool stats = false;             // print the frame, load and memory figures at exit
    int statsEvery = 0;             // print them every this many frames as well; 0: never
    std::string screenshotPath;     // a PNG written after drawing one frame; empty: none
    int screenshotFrame = 0;        // the frame (1 is the first) of that screenshot; 0: the last of --frames, else 1
    std::string inputPath;          // an input file to replay
    std::string recordPath;         // where to record the input
    std::string language;           // a language code that replaces the device's (en, cs, pt, ru, uk)
    int width = 1280, height = 720; // px, 64..8192: the window, or the offscreen picture
    bool touch = false;             // touch controls on the desktop
    bool help = false;

    // False with a message naming the argument when something is wrong.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

} // namespace engine
