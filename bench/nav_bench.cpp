// Navigation in a warehouse level of 60 x 40 m (24 rooms with doorways, crates and pillars): building its
// navmesh, path queries between points of the mesh, and a crowd of 100 agents walking it.
#include <benchmark/benchmark.h>

#include <random>

#include "Warehouse.h"
#include "engine/assets/Assets.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

void BM_BuildNavMesh60x40(benchmark::State& state) {
    Warehouse level;
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Instance().Build(*level.Get()));
}
BENCHMARK(BM_BuildNavMesh60x40)->Unit(benchmark::kMillisecond);

void BM_CalculatePath1000(benchmark::State& state) {
    Warehouse level;
    std::vector<Vector3> from = Warehouse::Points(1000, 1), to = Warehouse::Points(1000, 2);
    NavMeshPath path;
    int complete = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < from.size(); ++i) {
            NavMesh::CalculatePath(from[i], to[i], NavMesh::ALL_AREAS, path);
            complete += path.Status() == ENavMeshPathStatus::Complete;
        }
    }
    benchmark::DoNotOptimize(complete);
    state.counters["per_path"] = benchmark::Counter(double(state.iterations()) * 1000.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculatePath1000)->Unit(benchmark::kMillisecond);

void BM_Crowd100AgentsFrame(benchmark::State& state) {
    Warehouse level;
    std::vector<Vector3> starts = Warehouse::Points(100, 3), goals = Warehouse::Points(100, 4);
    std::vector<NavMeshAgent*> agents;
    for (size_t i = 0; i < starts.size(); ++i) {
        SceneObject* o = level.Get()->CreateObject("Guard");
        o->GetTransform().SetPosition(starts[i]);
        NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
        agent->SetSpeed(2.0f);
        agent->SetDestination(goals[i]);
        agents.push_back(agent);
    }
    NavMesh& nav = NavMesh::Instance();
    nav.Animate(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        nav.Animate(1.0f / 60.0f);
        // Every few seconds of walking, the guards turn back to where they came from.
        if (++frame % 300 == 0) {
            std::swap(starts, goals);
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination(goals[i]);
        }
    }
}
BENCHMARK(BM_Crowd100AgentsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
