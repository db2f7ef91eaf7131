// One frame of the AI of the guards in Merrowby on Hard: each guard's whole update (senses, state machine, memory
// and target). Patrolling: Hard's guards on their rounds, the player out of sight, the AI alone. Walking: real
// frames are stepped between the measured updates, so the guards walk their routes, open doors and cross links;
// with Hard's guards and with ten times as many (each spawn point's guard and nine more on its route). Goals:
// under 1 ms for Hard's guards, under 5 ms for ten times as many, and no allocation once warmed up (the "allocs"
// counter, per frame of the AI).
#include <benchmark/benchmark.h>

#include <vector>

#include "HardLevel.h"

// The program's heap allocations so far (counted by the render benchmarks' file).
size_t RenderBenchAllocations();

namespace {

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
        engine::Engine::Instance().Step(HardLevel::DT);
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Instance().Step(HardLevel::DT);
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
