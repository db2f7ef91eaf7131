// One frame of the AI of the guards in Merrowby on Hard: each guard's whole update (senses, state machine, memory
// and target). Patrolling: Hard's guards on their rounds, the player out of sight, the AI alone. Walking: real
// frames are stepped between the measured updates, so the guards walk their routes, open doors and cross links;
// with Hard's guards and with ten times as many (each spawn point's guard and nine more on its route). Goals:
// under 1 ms for Hard's guards, under 5 ms for ten times as many, and no allocation once warmed up (the "allocs"
// counter, per frame of the AI).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/Agent.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/PatrolWaypoint.h"
#include "core/AgentSettings.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/app/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "gameplay/EnemySpawnPoint.h"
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

// Nine more guards of each spawned guard's kind, on its spawn point and route, spread around the point.
std::vector<Enemy*> WithNineMoreEach(const std::vector<Enemy*>& guards, GameplayDirector* director) {
    std::vector<Enemy*> all = guards;
    engine::SceneObject* parent = guards.front()->GetObject()->Parent();
    for (Enemy* guard : guards) {
        auto* point = dynamic_cast<EnemySpawnPoint*>(guard->GetSpawnPoint());
        const AgentSettings* record = guard->Settings();
        if (!point || !record || !record->Template) continue;
        for (int i = 1; i < 10; ++i) {
            engine::SceneObject* object = record->Template->Instantiate(parent);
            auto* more = object ? object->GetComponent<Enemy>() : nullptr;
            if (!more) continue;
            object->SetName(object->Name() + " + bench " + std::to_string(i));
            more->Initialize(director, record);
            more->Spawn(point);
            for (PatrolWaypoint* waypoint : point->PatrolWaypoints())
                if (waypoint) waypoint->RegisterOwner(more);
            if (more->NavAgent())
                more->NavAgent()->Warp(point->Position() + engine::Vector3(0.4f * float(i - 5), 0, 0));
            all.push_back(more);
        }
    }
    return all;
}

// Real frames stepped between the measured AI updates: the guards walk. Each iteration times one more AI update of
// every guard on the frame just stepped.
void RunWalkingFrames(benchmark::State& state, bool tenTimes) {
    HardLevel level;
    if (!level.director || level.director->Enemies().empty()) {
        state.SkipWithError("Merrowby did not start on Hard with guards");
        return;
    }
    std::vector<Enemy*> guards = level.director->Enemies();
    if (tenTimes) guards = WithNineMoreEach(guards, level.director);
    auto frame = [&] {
        for (Enemy* guard : guards)
            guard->OnUpdate();
    };
    std::vector<engine::Vector3> from;
    for (Enemy* guard : guards)
        from.push_back(guard->Position());
    for (int i = 0; i < 120; ++i)
        engine::Engine::Instance().Step(DT);
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Instance().Step(DT);
        size_t before = RenderBenchAllocations();
        state.ResumeTiming();
        frame();
        allocations += RenderBenchAllocations() - before;
    }
    int walked = 0;
    for (size_t i = 0; i < guards.size(); ++i)
        if (engine::Math::Distance(guards[i]->Position(), from[i]) > 1.0f) ++walked;
    state.counters["guards"] = double(guards.size());
    state.counters["walked"] = double(walked);
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_HardGuardsAI_Walking(benchmark::State& state) {
    RunWalkingFrames(state, false);
}
BENCHMARK(BM_HardGuardsAI_Walking)->Unit(benchmark::kMicrosecond);

void BM_TenTimesHardGuardsAI_Walking(benchmark::State& state) {
    RunWalkingFrames(state, true);
}
BENCHMARK(BM_TenTimesHardGuardsAI_Walking)->Unit(benchmark::kMicrosecond);

} // namespace
