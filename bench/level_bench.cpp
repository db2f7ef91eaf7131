// The complete level's figures. One frame of Merrowby on Hard headless: everything but drawing (input, physics, the
// guards, the player, tasks, navigation, animation, audio), with Hard's guards and with ten times as many; the
// "realtime" counter is how many seconds of play a second of this machine simulates (goal: at least 1000). Goals:
// under 1 ms a frame with Hard's guards, under 5 ms with ten times as many. The load: from the loading screen's start
// (a game chosen in the menu) to the level's first running frame, its fixed pauses excluded; goal under 500 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HardLevel.h"
#include "engine/core/FrameStats.h"
#include "scenes/SceneManager.h"

namespace {

void RunLevelFrames(benchmark::State& state, bool tenTimes) {
    HardLevel level;
    if (!level.director || level.director->Enemies().empty()) {
        state.SkipWithError("Merrowby did not start on Hard with guards");
        return;
    }
    std::vector<Enemy*> guards = level.director->Enemies();
    if (tenTimes) guards = WithNineMoreEach(guards, level.director);
    for (int i = 0; i < 120; ++i)
        engine::Engine::Instance().Step(HardLevel::DT);
    for (auto _ : state)
        engine::Engine::Instance().Step(HardLevel::DT);
    state.counters["guards"] = double(guards.size());
    state.counters["realtime"] =
        benchmark::Counter(double(state.iterations()) * HardLevel::DT, benchmark::Counter::kIsRate);
}

void BM_HardLevelFrame(benchmark::State& state) {
    RunLevelFrames(state, false);
}
// A fixed stretch of play: a frame's cost follows what the guards are doing (a longer run takes in more of their
// rounds), so each run measures the same ten minutes of the same game.
constexpr int PLAY_FRAMES = 36000;
BENCHMARK(BM_HardLevelFrame)->Iterations(PLAY_FRAMES)->Unit(benchmark::kMicrosecond);

void BM_TenTimesHardLevelFrame(benchmark::State& state) {
    RunLevelFrames(state, true);
}
BENCHMARK(BM_TenTimesHardLevelFrame)->Iterations(PLAY_FRAMES / 10)->Unit(benchmark::kMicrosecond);

// Each iteration loads the level again through its own loading screen, as the menu's play button does.
void BM_LevelLoad(benchmark::State& state) {
    HardLevel level;
    if (!level.director) {
        state.SkipWithError("Merrowby did not start on Hard");
        return;
    }
    for (auto _ : state) {
        auto* menu = engine::World::Instance().FindComponent<SceneManager>();
        if (!menu) {
            state.SkipWithError("the level has no scene manager to load with");
            return;
        }
        double before = engine::FrameStats::LastLoad().Seconds;
        menu->LoadScene("Merrowby");
        for (int i = 0; i < 100000 && engine::FrameStats::LastLoad().Seconds == before; ++i)
            engine::Engine::Instance().Step(HardLevel::DT);
        const engine::LoadFigures& load = engine::FrameStats::LastLoad();
        if (load.Seconds == before) {
            state.SkipWithError("the level did not start again");
            return;
        }
        state.SetIterationTime(load.Seconds - load.FixedWaitSeconds);
    }
}
BENCHMARK(BM_LevelLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
