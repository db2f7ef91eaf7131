/*
 * Turns the argument list into the fields of a CommandLine, or into one error message. Parse walks
 * the arguments once, converts numbers through two strict helpers and remembers the names already
 * seen. After the walk it uses those names and the filled fields to reject combinations that do
 * not fit together, so the options may come in any order. Fields whose option is absent keep their
 * defaults, so Parse expects a freshly made object. After a failure some fields may already be
 * changed; main exits then and does not use them.
 */
#include "apps/merrowby/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
// Succeeds only when the number uses up the whole string: "12" passes, while "12a", " 12" and ""
// fail. A value too large for long long is an error and does not wrap. A minus sign is accepted,
// so callers check the lower bound themselves.
bool ToInt(const std::string& s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}
// from_chars also reads "nan" and "inf". The finite test matters for nan above all: comparisons
// with it are false, so it would slip through the caller's range check.
bool ToFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}
} // namespace

// The literal lives as long as the program, so nobody frees it. Its defaults, limits and names are
// typed by hand: a changed range or a new option in Parse has to be written here too.
const char* CommandLine::Usage() {
    return "usage: merrowby [options]\n"
           "  --headless           no window, no GL, no audio device (the same simulation)\n"
           "  --offscreen          a real GL context without a display (screenshots)\n"
           "  --scene NAME         open this scene first (default StartScene; the level is Merrowby)\n"
           "  --frames N           stop after N frames (N from 1 on; without it the game runs until quit)\n"
           "  --dt SECONDS         use a fixed frame time (above 0, up to 1)\n"
           "  --seed N             seed the shared random generator\n"
           "  --prefs PATH         use this preference file instead of the user's\n"
           "  --log PATH           also write every log line to this file\n"
           "  --trace-messages     log every message sent on the bus, every scene going live and what the guards see "
           "and\n"
           "                       hear, by frame number\n"
           "  --debug-ai           draw each guard's view cone, hearing circle and current target (with the colliders\n"
           "                       and the navmesh)\n"
           "  --stats              print at exit the frame time split into simulation, 3D and GUI (median, 95th and "
           "99th\n"
           "                       percentile, maximum), the draw calls per frame, the last level load and the peak "
           "memory\n"
           "  --stats-every N      print those figures every N frames as well\n"
           "  --screenshot PATH[@FRAME]\n"
           "                       write a PNG of frame FRAME (default: the last of --frames, else the first)\n"
           "  --input FILE         replay an input file (touches, keys, axes, clicks on widgets by object path)\n"
           "  --record FILE        record the input into an input file\n"
           "  --lang CODE          show the texts in this language (en, cs, pt, ru, uk) instead of the system's\n"
           "  --size WxH           the window's (or the offscreen picture's) size in pixels (default 1280x720)\n"
           "  --touch              steer with the on-screen joystick and look pad (the mouse stands in for a finger)\n"
           "  --bot                let the bot play whole games of the level and print one line a game and a "
           "summary\n"
           "                       (a fixed frame time of 1/60 s unless --dt says otherwise; its own preferences "
           "unless\n"
           "                       --prefs names a file)\n"
           "  --games N            the bot plays N games (1 to 1000000, default 1)\n"
           "  --difficulty NAME    the bot's difficulty: Practice, Easy, Normal (default) or Hard\n"
           "  --careless           the bot walks straight to its goals and ignores the guards\n"
           "  --help               show this help\n"
           "Each option is given at most once.\n";
}

// Stops at the first problem. The list must not hold the program's own name, which would count as
// an unknown argument; main skips argv[0]. An empty list succeeds with the defaults.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    std::vector<std::string_view> given; // each option counts once: a second value would silently win
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Folding -h into --help makes "-h --help" count as a repeat. The views stay valid during
        // the call because they refer to args or to a string literal.
        std::string_view option = arg == "-h" ? std::string_view("--help") : std::string_view(arg);
        if (std::find(given.begin(), given.end(), option) != given.end()) {
            error = std::string(option) + " is given twice";
            return false;
        }
        given.push_back(option);
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. A following "--" word counts as a missing value: "--scene --bot"
        // fails here. A single dash is let through, so "--seed -5" reaches the range check and
        // gets its message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "missing value for " + arg;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless" || arg == "--offscreen") {
            // A repeat of the same option was caught above, so a mode other than Window can only
            // come from the other of the two.
            if (Video != EVideoMode::Window) {
                error = "--headless and --offscreen exclude each other";
                return false;
            }
            Video = arg == "--headless" ? EVideoMode::Headless : EVideoMode::Offscreen;
        } else if (arg == "--scene") {
            if (!value(Scene)) return false;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            // The upper limit fits into int, so the cast below loses nothing. Zero is refused
            // because Frames uses it for a run without a limit.
            if (!ToInt(v, n) || n < 1 || n > 100000000) {
                error = "--frames needs a whole number of frames from 1 to 100000000, not \"" + v + "\"";
                return false;
            }
            Frames = int(n);
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            if (!ToFloat(v, Dt) || Dt <= 0.0f || Dt > 1.0f) {
                error = "--dt needs a frame time in seconds above 0 and up to 1, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(v)) return false;
            // long long holds the whole unsigned 32-bit range, so 4294967296 is refused here where
            // the cast would wrap it to 0.
            if (!ToInt(v, n) || n < 0 || n > 0xFFFFFFFFll) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            // Seed alone cannot tell "--seed 0" from no seed; main asks this flag before seeding.
            Seeded = true;
            Seed = uint32_t(n);
        } else if (arg == "--prefs") {
            if (!value(PrefsPath)) return false;
        } else if (arg == "--log") {
            if (!value(LogPath)) return false;
        } else if (arg == "--screenshot") {
            if (!value(ScreenshotPath)) return false;
            // Only a trailing "@digits" names the frame, so paths with '@' in them still work.
            size_t at = ScreenshotPath.rfind('@');
            if (at != std::string::npos && at + 1 < ScreenshotPath.size() &&
                ScreenshotPath.find_first_not_of("0123456789", at + 1) == std::string::npos) {
                long long n = 0;
                // Digits alone can still be 0 or too large. Refusing 0 keeps it free to mean that
                // no frame was chosen, which is settled after the loop.
                if (!ToInt(ScreenshotPath.substr(at + 1), n) || n < 1 || n > 100000000) {
                    error = "--screenshot needs a frame from 1 on, not \"" + ScreenshotPath.substr(at + 1) + "\"";
                    return false;
                }
                ScreenshotFrame = int(n);
                ScreenshotPath.resize(at);
            }
            // Catches an empty argument and also a bare "@5", whose path is gone once the frame is
            // cut off. An empty path after the loop therefore means that no screenshot was asked
            // for.
            if (ScreenshotPath.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (arg == "--input") {
            if (!value(InputPath)) return false;
        } else if (arg == "--record") {
            if (!value(RecordPath)) return false;
        } else if (arg == "--lang") {
            if (!value(Language)) return false;
            // The size is tested first, so both characters exist when they are read. The casts
            // keep negative char values away from islower, which is undefined for them. Only the
            // form is checked: "xx" passes here.
            if (Language.size() != 2 || !std::islower(static_cast<unsigned char>(Language[0])) ||
                !std::islower(static_cast<unsigned char>(Language[1]))) {
                error = "--lang needs a two-letter language code such as cs, not \"" + Language + "\"";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // "1024x768" splits at index 4 into 1024 and 768. ToInt needs the whole of each part,
            // so "1024x768x2" fails on "768x2" and "1024x" on its empty height.
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
                w > 8192 || h > 8192) {
                error =
                    "--size needs a width and a height in pixels from 64 to 8192 such as 1024x768, not \"" + v + "\"";
                return false;
            }
            Width = int(w), Height = int(h);
        } else if (arg == "--trace-messages") {
            TraceMessages = true;
        } else if (arg == "--debug-ai") {
            DebugAI = true;
        } else if (arg == "--touch") {
            Touch = true;
        } else if (arg == "--stats") {
            Stats = true;
        } else if (arg == "--stats-every") {
            long long n = 0;
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 1 || n > 100000000) {
                error = "--stats-every needs a whole number of frames from 1 on, not \"" + v + "\"";
                return false;
            }
            StatsEvery = int(n);
        } else if (arg == "--bot") {
            Bot = true;
        } else if (arg == "--careless") {
            Careless = true;
        } else if (arg == "--games") {
            long long n = 0;
            if (!value(v)) return false;
            if (!ToInt(v, n) || n < 1 || n > 1000000) {
                error = "--games needs a whole number of games from 1 to 1000000, not \"" + v + "\"";
                return false;
            }
            Games = int(n);
        } else if (arg == "--difficulty") {
            if (!value(v)) return false;
            bool known = false;
            for (const EnumEntry& entry : EnumTable(EDifficulty{})) {
                // The case must match, so "hard" stays unknown. DEBUG is treated like an unknown
                // name, in line with the list in the message below.
                if (v == entry.Name && entry.Value != int(EDifficulty::DEBUG)) {
                    Difficulty = EDifficulty(entry.Value);
                    known = true;
                }
            }
            if (!known) {
                error = "--difficulty needs Practice, Easy, Normal or Hard, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a mistake later in the list still wins: "--help --foo" reports
            // the unknown argument and main does not print the usage.
            Help = true;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // Waits for the end of the loop because --bot may follow the options it excludes. It searches
    // the names and not the fields, since "--scene StartScene" leaves Scene equal to its default.
    for (std::string_view option : {"--scene", "--input", "--record"}) {
        if (Bot && std::find(given.begin(), given.end(), option) != given.end()) {
            error = std::string(option) + " does not go with --bot, which starts from the menu and plays itself";
            return false;
        }
    }
    // The bot's settings mean nothing without the bot: a run that ignored them would look like it used them.
    for (std::string_view option : {"--games", "--difficulty", "--careless"}) {
        // Presence counts, not the value: "--games 1" is refused without --bot although it equals
        // the default.
        if (!Bot && std::find(given.begin(), given.end(), option) != given.end()) {
            error = std::string(option) + " needs --bot";
            return false;
        }
    }
    if (!ScreenshotPath.empty()) {
        if (Video == EVideoMode::Headless) {
            error = "--screenshot needs a picture to take: use --offscreen or a window, not --headless";
            return false;
        }
        // With --frames 300 and no frame of its own the picture shows frame 300; without --frames
        // it shows frame 1.
        if (ScreenshotFrame == 0) ScreenshotFrame = Frames > 0 ? Frames : 1;
        // With --frames 60, "@60" passes and "@61" is refused, since the run would end before that
        // frame. Without --frames there is no last frame to compare with.
        if (Frames > 0 && ScreenshotFrame > Frames) {
            error = "--screenshot frame " + std::to_string(ScreenshotFrame) + " comes after the last frame (" +
                    std::to_string(Frames) + ")";
            return false;
        }
    }
    return true;
}

} // namespace engine
