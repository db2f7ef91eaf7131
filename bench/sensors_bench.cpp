// One frame of ten guards' senses and target choice with the player in view, in a room with real physics and a
// real navmesh: the eyes' tests and ray of every guard, the ageing of their memories and the choice of target.
// "Tracking": the guards keep seeing the player. "Acquiring": every guard notices the player in the same frame,
// so each makes a sighting and tells the nine others. Goal: under 100 us, and no allocation once warmed up
// (the "allocs" counter, per frame).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/ComponentSensors.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

// The program's heap allocations so far (counted by the render benchmarks' file).
size_t RenderBenchAllocations();

namespace {

constexpr float DT = 1.0f / 60.0f;

// The bench room with its ten guards spawned and the game running; empty when it does not start.
struct BenchRoom {
    std::vector<std::string> roots = engine::Assets::Roots();
    std::string prefs =
        (std::filesystem::temp_directory_path() / ("merrowby-sensors-bench-" + std::to_string(::getpid()) + ".json"))
            .string();
    GameplayDirector* director = nullptr;

    BenchRoom() {
        std::vector<std::string> withFixtures = roots;
        withFixtures.insert(withFixtures.begin(), MERROWBY_FIXTURES_DIR);
        engine::Assets::SetRoots(withFixtures);
        engine::Prefs::Instance().Open(prefs);
        UserSettings::SetDifficulty(EDifficulty::DEBUG);
        engine::SceneManager::LoadScene("SensorBench");
        for (int i = 0; i < 100000 && !(director && director->IsGameRunning()); ++i) {
            engine::Engine::Instance().Step(DT);
            director = engine::World::Instance().FindComponent<GameplayDirector>();
        }
        if (director && !director->IsGameRunning()) director = nullptr;
        for (int i = 0; i < 10 && director; ++i)
            engine::Engine::Instance().Step(DT);
        // Every guard turned to the player at last (their idle turns may have taken them off it), so that all ten
        // have it in view whatever their templates' cones.
        for (Enemy* guard : director ? director->Enemies() : std::vector<Enemy*>()) {
            engine::Vector3 toPlayer = director->GetPlayer()->Position() - guard->Position();
            guard->GetTransform().SetForward(engine::Vector3(toPlayer.x, 0.0f, toPlayer.z));
        }
    }
    ~BenchRoom() {
        engine::SceneManager::CancelLoads();
        engine::TaskScheduler::StopAll();
        engine::World::Instance().Reset();
        Messages::Deinitialize();
        FactsManager::ResetPool();
        engine::Assets::SetRoots(roots);
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(prefs);
    }
};

// What a guard does with its senses and memory in one frame.
void SenseAndChoose(Enemy* guard) {
    guard->Sensors()->Update(DT);
    guard->Facts()->Update(DT);
    guard->Targets()->Update(DT);
}

void RunFrames(benchmark::State& state, bool acquiring) {
    BenchRoom room;
    if (!room.director || room.director->Enemies().size() != 10) {
        state.SkipWithError("the bench room did not start with ten guards");
        return;
    }
    const std::vector<Enemy*> guards = room.director->Enemies();
    auto frame = [&] {
        for (Enemy* guard : guards) {
            if (acquiring) guard->Sensors()->Clean();
            SenseAndChoose(guard);
        }
    };
    for (int i = 0; i < 60; ++i)
        frame();
    for (Enemy* guard : guards) {
        if (guard->Sensors()->Eyes()->Target() == nullptr || !guard->Targets()->HasTarget()) {
            state.SkipWithError("a guard does not see the player");
            return;
        }
    }
    size_t before = RenderBenchAllocations();
    for (auto _ : state)
        frame();
    state.counters["allocs"] =
        benchmark::Counter(double(RenderBenchAllocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_TenGuardsSensing_Tracking(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_TenGuardsSensing_Tracking)->Unit(benchmark::kMicrosecond);

void BM_TenGuardsSensing_Acquiring(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_TenGuardsSensing_Acquiring)->Unit(benchmark::kMicrosecond);

} // namespace
