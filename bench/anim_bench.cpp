// Animators and particle systems as a level has them: 200 guards and props on a controller with cross-fades,
// transform and colour tracks (goal: under 0.2 ms a frame), and particle clouds. Heap allocations per frame are
// counted by the allocation counter in render_bench.cpp.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

size_t RenderBenchAllocations();

using namespace engine;

namespace {

Scene* NewScene() {
    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    return scene;
}

void BM_UpdateTwoHundredAnimators(benchmark::State& state) {
    std::vector<std::string> roots = Assets::Roots();
    Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/anim"});
    const AnimatorController* controller = Assets::Load<AnimatorController>("animators/Guard.json");
    Assets::SetRoots(roots);
    if (!controller) {
        state.SkipWithError("no controller");
        return;
    }
    Scene* scene = NewScene();
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        SceneObject* guard = scene->CreateObject("Guard");
        scene->CreateObject("Body", guard);
        SceneObject* head = scene->CreateObject("Head", guard);
        scene->CreateObject("Eye", head)->AddComponent<MeshRenderer>();
        Animator* a = guard->AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    AnimationSystem& system = AnimationSystem::Instance();
    const int walk = Animator::StringToHash("Walk"), alert = Animator::StringToHash("Alert");
    for (int i = 0; i < 10; ++i)
        system.Animate(1.0f / 60.0f);
    size_t allocations = RenderBenchAllocations();
    int frame = 0;
    for (auto _ : state) {
        // Every frame some guards start or stop walking and one is alarmed: transitions are part of the cost.
        for (int k = 0; k < 4; ++k) {
            Animator* a = animators[size_t((frame * 4 + k) % 200)];
            a->SetBool(walk, !a->GetBool(walk));
        }
        animators[size_t(frame % 200)]->SetTrigger(alert);
        system.Animate(1.0f / 60.0f);
        ++frame;
    }
    size_t allocated = RenderBenchAllocations() - allocations;
    state.counters["allocs_per_frame"] = double(allocated) / double(std::max<int64_t>(1, state.iterations()));
    World::Instance().Reset();
}
BENCHMARK(BM_UpdateTwoHundredAnimators)->Unit(benchmark::kMicrosecond);

void BM_SimulateParticleClouds(benchmark::State& state) {
    Scene* scene = NewScene();
    for (int i = 0; i < int(state.range(0)); ++i) {
        ParticleSystem* p = scene->CreateObject("Sparks")->AddComponent<ParticleSystem>();
        p->Settings().Rate = 100.0f;
        p->Settings().Lifetime = {1.0f, 1.0f};
        p->Settings().Gravity = 0.5f;
        p->Settings().Drag = 0.2f;
    }
    AnimationSystem& system = AnimationSystem::Instance();
    for (int i = 0; i < 90; ++i)
        system.Animate(1.0f / 60.0f); // a full cloud of about 100 each
    size_t allocations = RenderBenchAllocations();
    for (auto _ : state)
        system.Animate(1.0f / 60.0f);
    size_t allocated = RenderBenchAllocations() - allocations;
    state.counters["allocs_per_frame"] = double(allocated) / double(std::max<int64_t>(1, state.iterations()));
    World::Instance().Reset();
}
BENCHMARK(BM_SimulateParticleClouds)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
