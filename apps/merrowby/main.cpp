// Merrowby: opens the window, starts the engine and runs the game's first scene.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ai/ComponentSensors.h"
#include "apps/merrowby/CommandLine.h"
#include "bot/Bot.h"
#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/DebugLines.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    engine::CommandLine options;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "merrowby: %s (merrowby --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.Help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.LogPath.empty() && !engine::Log::SetFile(options.LogPath)) {
        std::fprintf(stderr, "merrowby: cannot write the log to \"%s\"\n", options.LogPath.c_str());
        return 2;
    }

    // A replay is an argument like the others: one that does not read cleanly would play something else than
    // what was written, so the game does not start.
    std::unique_ptr<engine::InputScript> replay;
    if (!options.InputPath.empty()) {
        replay = engine::InputScript::Load(options.InputPath);
        if (!replay || replay->ErrorCount() > 0) return 2;
    }

    if (options.Seeded) engine::Random::Seed(options.Seed);
    Messages::SetTrace(options.TraceMessages);
    ComponentSensors::SetDrawPerception(options.DebugAI);
    if (options.DebugAI) engine::DebugLines::SetEnabled(true);
    engine::Device::SetTouchControlsForced(options.Touch);
    engine::SceneManager::SetTrace(options.TraceMessages);
    LocalizationManager::SetLanguageOverride(options.Language);
    // The bot's games must not change the player's own settings: without --prefs it keeps its own, thrown away.
    std::string botPrefs;
    if (options.Bot && options.PrefsPath.empty()) {
        std::error_code ignored;
        botPrefs =
            (std::filesystem::temp_directory_path(ignored) / ("merrowby-bot-" + std::to_string(getpid()) + ".json"))
                .string();
        options.PrefsPath = botPrefs;
    }
    engine::Prefs::Instance().Open(options.PrefsPath.empty() ? engine::Prefs::DefaultPath() : options.PrefsPath);

    engine::Engine& engine = engine::Engine::Instance();
    engine::EngineOptions video;
    video.Video = options.Video;
    video.Width = options.Width;
    video.Height = options.Height;
    if (!engine.Start(video)) return 1;
    // Headless runs have no sound device; without one the sounds still run their course, silently.
    if (options.Video != engine::EVideoMode::Headless) engine::Audio::Instance().OpenDevice();
    // Headless there is no renderer and nothing touches GL.
    engine::Renderer* renderer = engine::Renderer::Install();
    if (renderer && !options.ScreenshotPath.empty()) {
        renderer->RequestScreenshot(options.ScreenshotPath, unsigned(options.ScreenshotFrame));
    }
    auto shutdown = [&engine, &botPrefs] {
        engine::SceneManager::CancelLoads();
        engine::TaskScheduler::StopAll();
        engine::World::Instance().Reset();
        engine::Audio::Instance().CloseDevice();
        engine::Renderer::Uninstall();
        engine.Shutdown();
        if (!botPrefs.empty()) {
            std::error_code ignored;
            std::filesystem::remove(botPrefs, ignored);
        }
    };
    engine::Input& input = engine::Input::Instance();
    // A development start straight into the level counts its load from here.
    engine::FrameStats::BeginLoad();
    engine::FrameStats::SetReportEvery(options.StatsEvery);
    if (!engine::SceneManager::LoadScene(options.Scene)) {
        shutdown();
        return 1;
    }
    if (options.Bot) {
        // The bot steps with a fixed frame time, so that its games repeat.
        BotOptions botOptions;
        botOptions.Difficulty = options.Difficulty;
        botOptions.Games = options.Games;
        botOptions.Careless = options.Careless;
        Bot bot(botOptions);
        float dt = options.Dt > 0.0f ? options.Dt : 1.0f / 60.0f;
        for (int frame = 0; !bot.IsDone() && !engine.QuitRequested() && (options.Frames <= 0 || frame < options.Frames);
             ++frame) {
            engine.Run(1, dt);
        }
        std::printf("%s\n", Bot::FormatSummary(bot.Games()).c_str());
    } else {
        if (replay) input.Play(std::move(replay));
        if (!options.RecordPath.empty()) input.StartRecording(options.RecordPath);
        engine.Run(options.Frames, options.Dt);
    }
    if (options.Stats) engine::FrameStats::LogReport();

    int status = 0;
    if (renderer && (renderer->ScreenshotPending() || renderer->ScreenshotFailed())) status = 1;
    if (input.IsRecording() && !input.StopRecording()) status = 1;
    shutdown();
    return status;
}
