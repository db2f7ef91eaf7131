// The frame loop's own cost per component, and loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using namespace engine;

// Measures what the engine spends on components that do little or nothing: stepping frames,
// running the hook passes, unloading a scene and loading one from JSON. The benchmarks share the
// World singleton, so each one resets it before building its scene or after using it, and leaves
// it empty for the next. This idle component overrides no hook and serves as ballast, while the
// updating one gives the passes something to call.
class BenchIdle : public Component {};

// Used only by the loading benchmark, whose JSON sets both values; the names given in Fields must
// match the keys written there.
class BenchSpinner : public Component {
public:
    float Speed = 0.0f;
    Vector3 Axis{0.0f};
    void Fields(FieldVisitor& v) override {
        Field(v, "Speed", Speed);
        Field(v, "Axis", Axis);
    }
};
// The scene file names this component by its type string, so it has to be registered; the other
// two are only added from code.
REGISTER_COMPONENT(BenchSpinner);

// The work is one addition, so the time measured is nearly all the cost of reaching the hook.
class BenchUpdater : public Component {
public:
    float Angle = 0.0f; // rad
    void OnUpdate() override { Angle += 0.01f; }
};

namespace {

void BM_FrameWithIdleComponents(benchmark::State& state) {
    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    // Ten components per object, ten objects per group: a level-like hierarchy.
    const int components = int(state.range(0));
    SceneObject* group = nullptr;
    for (int i = 0; i < components / 10; ++i) {
        // With 1000 components there are 100 objects, and a new group starts at every tenth, which
        // makes 10 groups.
        if (i % 10 == 0) group = scene->CreateObject("group");
        SceneObject* o = scene->CreateObject("o", group);
        for (int c = 0; c < 10; ++c)
            o->AddComponent<BenchIdle>();
    }
    // One untimed step keeps the first frame's one-off work out of the figures.
    Engine::Instance().Step(1.0f / 60.0f);
    for (auto _ : state)
        Engine::Instance().Step(1.0f / 60.0f);
    state.counters["per_component"] = benchmark::Counter(double(state.iterations()) * double(components),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Instance().Reset();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000);

// A level of 5,000 objects, each with an idle component, of which some also carry a component that updates.
Scene* BuildIdleLevel(int updaters) {
    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    const int objects = 5000;
    SceneObject* group = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 50 == 0) group = scene->CreateObject("group");
        SceneObject* o = scene->CreateObject("o", group);
        o->AddComponent<BenchIdle>();
        // The count must divide 5000 for per_updater to be right: 100 gives every 50th object an
        // updater, but 3000 gives a step of 1 and so 5000 updaters. Zero, or more than 5000, would
        // end in a division by zero.
        if (i % (objects / updaters) == 0) o->AddComponent<BenchUpdater>();
    }
    // The benchmarks using this level call the passes directly instead of stepping the engine, so
    // the starts are run here, outside the timing.
    Frame::RunStarts();
    return scene;
}

// The frame's hook passes cost what the updating components cost, not what the level holds.
void BM_IdleLevelWithUpdaters(benchmark::State& state) {
    const int updaters = int(state.range(0));
    BuildIdleLevel(updaters);
    for (auto _ : state) {
        Frame::RunFixedUpdates();
        Frame::RunUpdates();
        Frame::RunLateUpdates();
    }
    state.counters["per_updater"] = benchmark::Counter(double(state.iterations()) * double(updaters),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Instance().Reset();
}
BENCHMARK(BM_IdleLevelWithUpdaters)->Arg(100)->Arg(1000);

// The same level when an object comes and goes every frame (a spark, a thrown item): the passes then order
// their listeners again, which walks the level once.
void BM_IdleLevelSpawningEachFrame(benchmark::State& state) {
    Scene* scene = BuildIdleLevel(100);
    for (auto _ : state) {
        SceneObject* spawned = scene->CreateObject("spark");
        spawned->AddComponent<BenchUpdater>();
        Frame::RunStarts();
        Frame::RunFixedUpdates();
        Frame::RunUpdates();
        Frame::RunLateUpdates();
        // Destroying and flushing within the iteration keeps the level the same size, however many
        // iterations run.
        spawned->Destroy();
        World::Instance().FlushDestroyed();
    }
    World::Instance().Reset();
}
BENCHMARK(BM_IdleLevelSpawningEachFrame);

// Unloading a level whose components never started (a load given up, a level left at once) costs in proportion
// to its components.
void BM_UnloadUnstartedComponents(benchmark::State& state) {
    const int objects = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Building is untimed, and no start pass or step follows it, because the components must
        // still be unstarted when UnloadScene meets them.
        World::Instance().Reset();
        Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
        scene->GoLive();
        for (int i = 0; i < objects; ++i)
            scene->CreateObject("o")->AddComponent<BenchUpdater>();
        state.ResumeTiming();
        World::Instance().UnloadScene(scene);
    }
    state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * double(objects),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Instance().Reset();
}
// Cost in proportion shows as a per_object that stays about level across the sizes; quadratic cost
// would raise it about twentyfold from 1000 to 20000.
BENCHMARK(BM_UnloadUnstartedComponents)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "merrowby-bench-assets";
    std::filesystem::create_directories(root / "scenes");
    {
        // The enclosing block closes the stream, so the whole text is on disk before the first
        // load. It holds 50 groups of 99 children, 5000 objects in all, 4950 of them with a
        // spinner.
        std::ofstream out(root / "scenes" / "Big.json");
        out << "{ \"objects\": [\n";
        for (int g = 0; g < 50; ++g) {
            // The comma goes before every entry but the first, as JSON allows none after the last.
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
        // The loaded scene and the assets are dropped while the clock is stopped, so that loads do
        // not pile up or lean on the one before.
        World::Instance().Reset();
        Assets::Clear();
        state.ResumeTiming();
    }
    // The roots are global to the program, and later benchmarks need the saved ones once the
    // temporary folder is gone.
    Assets::SetRoots(saved);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main for the whole benchmark program, so it may appear only once; the BENCHMARK lines
// elsewhere register themselves before main runs.
BENCHMARK_MAIN();
