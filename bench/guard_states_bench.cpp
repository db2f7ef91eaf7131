// One frame of the AI of Hard's guards in Merrowby: each guard's whole update (senses, state machine, memory and
// target), with the guards patrolling and the player out of sight. Goal: under 1 ms, and no allocation once warmed
// up (the "allocs" counter, per frame).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"

// The program's heap allocations so far (counted by the render benchmarks' file).
size_t RenderBenchAllocations();

namespace {

constexpr float DT = 1.0f / 60.0f;

// Merrowby on Hard with its guards spawned and the game running; no director when it does not start.
struct HardLevel {
    std::string prefs =
        (std::filesystem::temp_directory_path() / ("merrowby-states-bench-" + std::to_string(::getpid()) + ".json"))
            .string();
    GameplayDirector* director = nullptr;

    HardLevel() {
        engine::Prefs::Instance().Open(prefs);
        UserSettings::SetDifficulty(EDifficulty::Hard);
        engine::SceneManager::LoadScene("Merrowby");
        for (int i = 0; i < 100000 && !(director && director->IsGameRunning()); ++i) {
            engine::Engine::Instance().Step(DT);
            director = engine::World::Instance().FindComponent<GameplayDirector>();
        }
        if (director && !director->IsGameRunning()) director = nullptr;
        for (int i = 0; i < 60 && director; ++i)
            engine::Engine::Instance().Step(DT);
    }
    ~HardLevel() {
        engine::SceneManager::CancelLoads();
        engine::TaskScheduler::StopAll();
        engine::World::Instance().Reset();
        Messages::Deinitialize();
        FactsManager::ResetPool();
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(prefs);
    }
};

void BM_HardGuardsAI_Patrolling(benchmark::State& state) {
    HardLevel level;
    if (!level.director || level.director->Enemies().empty()) {
        state.SkipWithError("Merrowby did not start on Hard with guards");
        return;
    }
    const std::vector<Enemy*> guards = level.director->Enemies();
    auto frame = [&] {
        for (Enemy* guard : guards)
            guard->OnUpdate();
    };
    for (int i = 0; i < 60; ++i)
        frame();
    size_t before = RenderBenchAllocations();
    for (auto _ : state)
        frame();
    state.counters["guards"] = double(guards.size());
    state.counters["allocs"] =
        benchmark::Counter(double(RenderBenchAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HardGuardsAI_Patrolling)->Unit(benchmark::kMicrosecond);

} // namespace
