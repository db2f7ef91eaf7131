// The frame loop's own cost per component, and loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using namespace engine;

class BenchIdle : public Component {};

class BenchSpinner : public Component {
public:
    float Speed = 0.0f;
    Vector3 Axis{0.0f};
    void Fields(FieldVisitor& v) override {
        Field(v, "Speed", Speed);
        Field(v, "Axis", Axis);
    }
};
REGISTER_COMPONENT(BenchSpinner);

namespace {

void BM_FrameWithIdleComponents(benchmark::State& state) {
    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    // Ten components per object, ten objects per group: a level-like hierarchy.
    const int components = int(state.range(0));
    SceneObject* group = nullptr;
    for (int i = 0; i < components / 10; ++i) {
        if (i % 10 == 0) group = scene->CreateObject("group");
        SceneObject* o = scene->CreateObject("o", group);
        for (int c = 0; c < 10; ++c)
            o->AddComponent<BenchIdle>();
    }
    Engine::Instance().Step(1.0f / 60.0f);
    for (auto _ : state)
        Engine::Instance().Step(1.0f / 60.0f);
    state.counters["per_component"] = benchmark::Counter(double(state.iterations()) * double(components),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Instance().Reset();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000);

void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "merrowby-bench-assets";
    std::filesystem::create_directories(root / "scenes");
    {
        std::ofstream out(root / "scenes" / "Big.json");
        out << "{ \"objects\": [\n";
        for (int g = 0; g < 50; ++g) {
            out << (g ? ",\n" : "") << "{ \"name\": \"group" << g << "\", \"children\": [\n";
            for (int i = 0; i < 99; ++i) {
                out << (i ? ",\n" : "") << "{ \"name\": \"o" << i << "\", \"tag\": \"Wood\", \"layer\": \"Default\", "
                    << "\"position\": [" << i << ", 0, " << g << "], \"rotation\": [0, " << i * 3
                    << ", 0], \"components\": [ { \"type\": \"BenchSpinner\", \"Speed\": 2.5, \"Axis\": [0, 1, 0] } ] "
                       "}";
            }
            out << "] }";
        }
        out << "\n] }\n";
    }
    std::vector<std::string> saved = Assets::Roots();
    Assets::SetRoots({root.string()});
    for (auto _ : state) {
        Scene* scene = SceneManager::LoadScene("Big");
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        World::Instance().Reset();
        Assets::Clear();
        state.ResumeTiming();
    }
    Assets::SetRoots(saved);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
