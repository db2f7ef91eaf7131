// The sensors' physics queries in a warehouse level of about 500 colliders (rooms, doorways, crates, balls,
// pillars, trigger zones): 10,000 casts per iteration from points inside the rooms in random directions.
#include <benchmark/benchmark.h>

#include <random>

#include "Warehouse.h"
#include "engine/assets/Assets.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Times three kinds of physics query over one prepared set of points and directions. Each
// benchmark builds the warehouse and the casts before its timed loop, runs the whole set once per
// iteration and adds up what the queries return. The sum goes to DoNotOptimize, so the compiler
// cannot drop the queries as unused work, and PerCast then turns the total time into a time per
// query.
constexpr int CASTS = 10000;

struct Casts {
    std::vector<Vector3> origins, directions;
    Casts() {
        // The fixed seed gives the three benchmarks the same casts, run after run of one build, so
        // their times can be compared.
        std::mt19937 random(42);
        std::uniform_real_distribution<float> x(0.5f, 59.5f), z(0.5f, 39.5f), y(0.3f, 1.8f), d(-1.0f, 1.0f);
        for (int i = 0; i < CASTS; ++i) {
            origins.emplace_back(x(random), y(random), z(random));
            // Scaling y by 0.3 keeps most casts near the horizontal: draws of 1, 1 and 0 give (1,
            // 0.3, 0), about 17 degrees upwards.
            directions.push_back(Math::Normalize(Vector3(d(random), d(random) * 0.3f, d(random))));
        }
    }
};

void PerCast(benchmark::State& state) {
    // kIsRate with kInvert yields seconds per cast: 100 iterations in 0.5 s are 1,000,000 casts,
    // so 500 ns each. Call it after the timed loop, when iterations() holds the full count.
    state.counters["per_cast"] = benchmark::Counter(double(state.iterations()) * CASTS,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Raycast10000(benchmark::State& state) {
    Warehouse level;
    Casts casts;
    const uint32_t mask = Layers::Mask({"Default", "Player", "Interaction"});
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < CASTS; ++i) {
            hits += Physics::Raycast(casts.origins[size_t(i)], casts.directions[size_t(i)], hit, 10.0f, mask,
                                     ETriggerInteraction::Ignore);
        }
    }
    benchmark::DoNotOptimize(hits);
    PerCast(state);
}
BENCHMARK(BM_Raycast10000)->Unit(benchmark::kMillisecond);

void BM_SphereCastAll10000(benchmark::State& state) {
    Warehouse level;
    Casts casts;
    const uint32_t mask = Layers::Mask({"Default", "Interaction", "Pickup"});
    // The call below passes this array's length as 32; change both together.
    RaycastHit hits[32];
    int found = 0;
    for (auto _ : state) {
        for (int i = 0; i < CASTS; ++i) {
            found += Physics::SphereCastAll(casts.origins[size_t(i)], 0.15f, casts.directions[size_t(i)], 3.0f, hits,
                                            32, mask, ETriggerInteraction::Collide);
        }
    }
    benchmark::DoNotOptimize(found);
    PerCast(state);
}
BENCHMARK(BM_SphereCastAll10000)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere10000(benchmark::State& state) {
    Warehouse level;
    Casts casts;
    Collider* results[20];
    int found = 0;
    for (auto _ : state) {
        for (int i = 0; i < CASTS; ++i) {
            found += Physics::OverlapSphere(casts.origins[size_t(i)], 0.4f, results, 20, Layers::ALL,
                                            ETriggerInteraction::Ignore);
        }
    }
    benchmark::DoNotOptimize(found);
    PerCast(state);
}
BENCHMARK(BM_OverlapSphere10000)->Unit(benchmark::kMillisecond);

} // namespace
