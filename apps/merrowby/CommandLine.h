#pragma once
// The game's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "core/EDifficulty.h"
#include "engine/app/Engine.h"

namespace engine {

struct CommandLine {
    EVideoMode Video = EVideoMode::Window;
    std::string Scene = "StartScene"; // the scene opened first
    int Frames = 0;                   // stop after this many frames (1 on); 0: no --frames, run until quit
    float Dt = 0.0f;                  // s; a fixed frame time instead of the measured one; 0: measured
    bool Seeded = false;
    uint32_t Seed = 0;
    std::string PrefsPath; // empty: the user's own preference file
    std::string LogPath;
    bool TraceMessages = false;
    bool DebugAI = false;           // draw the guards' perception with the debug lines
    bool Stats = false;             // print the frame, load and memory figures at exit
    int StatsEvery = 0;             // print them every this many frames as well; 0: never
    std::string ScreenshotPath;     // a PNG written after drawing one frame; empty: none
    int ScreenshotFrame = 0;        // the frame (1 is the first) of that screenshot; 0: the last of --frames, else 1
    std::string InputPath;          // an input file to replay
    std::string RecordPath;         // where to record the input
    std::string Language;           // a language code that replaces the device's (en, cs, pt, ru, uk)
    int Width = 1280, Height = 720; // px, 64..8192: the window, or the offscreen picture
    bool Touch = false;             // touch controls on the desktop
    bool Bot = false;               // the bot plays whole games of the level
    int Games = 1;                  // the bot's games, 1..1000000
    EDifficulty Difficulty = EDifficulty::Normal; // of the bot's games
    bool Careless = false;                        // the bot ignores the guards
    bool Help = false;

    // False with a message naming the argument when something is wrong.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

} // namespace engine
