// A whole offscreen frame of a level-sized scene (1,000 objects at 1280 x 720, a sun with shadows, lamps,
// billboards and particles) at each quality level, with the draw calls, triangles and heap allocations per frame.
//
// This file also counts the heap allocations of the benchmark binary (the animation benchmarks read the count), so
// that "a steady frame allocates nothing" is measured, not assumed.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace {
std::atomic<size_t> s_Allocations{0};
} // namespace

size_t RenderBenchAllocations() {
    return s_Allocations.load(std::memory_order_relaxed);
}

void* operator new(size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
// The replaced operator new above allocates with malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

bool StartOffscreen() {
    static bool started = [] {
        EngineOptions options;
        options.Video = EVideoMode::Offscreen;
        options.Width = 1280;
        options.Height = 720;
        return Engine::Instance().Start(options) && Renderer::Install();
    }();
    return started;
}

// Forty rows of twenty-five props on a floor, as a furnished level would have them, seen from a player's height.
void BuildLevel() {
    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    SceneObject* eye = scene->CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 1.7f, -6});
    eye->GetTransform().SetEulerAngles({12, 0, 0});
    eye->AddComponent<Camera>()->SetClipPlanes(0.1f, 120.0f);
    SceneObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({45, -35, 0});
    sun->AddComponent<Light>()->Type = ELightType::Directional;
    scene->CreateObject("Air")->AddComponent<RenderSettings>();

    const char* meshes[] = {"Box", "RoundedBox", "Sphere", "Cylinder", "Cone", "Capsule", "meshes/Star.obj"};
    const char* materials[] = {"floor", "wall",       "gift",       "ribbon",    "tree", "tree_dark",
                               "trunk", "guard_body", "guard_head", "guard_eye", "star"};
    SceneObject* floor = scene->CreateObject("Floor");
    floor->GetTransform().SetLocalScale({60, 1, 80});
    MeshRenderer* f = floor->AddComponent<MeshRenderer>();
    f->SetMesh(Assets::Load<Mesh>("Plane"));
    f->SetMaterial(Assets::Load<Material>("materials/floor"));
    for (int i = 0; i < 999; ++i) {
        SceneObject* o = scene->CreateObject("Prop");
        o->GetTransform().SetPosition({float(i % 25) * 2.0f - 24.0f, 0.5f, float(i / 25) * 2.0f});
        o->GetTransform().SetEulerAngles({0, float(i * 37 % 360), 0});
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(Assets::Load<Mesh>(meshes[i % 7]));
        r->SetMaterial(Assets::Load<Material>(std::string("materials/") + materials[(i * 5) % 11]));
        r->SetColor(Color{1.0f, 1.0f - float(i % 7) * 0.04f, 1.0f, 1.0f});
        if (i % 50 == 0) {
            Light* lamp = scene->CreateObject("Lamp", o)->AddComponent<Light>();
            lamp->Range = 5.0f;
            Billboard* icon = scene->CreateObject("Icon", o)->AddComponent<Billboard>();
            icon->Image = Assets::Load<Sprite>("sprites/Alert.png");
            icon->GetTransform().SetLocalPosition({0, 1.5f, 0});
        }
        if (i % 200 == 0) {
            ParticleSystem* p = scene->CreateObject("Sparks", o)->AddComponent<ParticleSystem>();
            p->Settings().Rate = 60.0f;
            p->Settings().Lifetime = {1.0f, 1.5f};
        }
    }
}

void BM_FrameOfAThousandObjects(benchmark::State& state) {
    if (!StartOffscreen()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // The render fixtures' assets for this benchmark only: the benchmarks after it load the game's own.
    std::vector<std::string> roots = Assets::Roots();
    Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/render"});
    Quality::SetLevel(int(state.range(0)));
    BuildLevel();
    for (int i = 0; i < 120; ++i)
        Engine::Instance().Step(1.0f / 60.0f); // warm caches, programs and buffers
    glFinish();
    size_t allocations = RenderBenchAllocations();
    for (auto _ : state) {
        Engine::Instance().Step(1.0f / 60.0f);
        glFinish(); // the frame is only done when the rasteriser is
    }
    size_t allocated = RenderBenchAllocations() - allocations;
    const RenderStats& s = Renderer::Instance()->Stats();
    state.counters["draw_calls"] = s.DrawCalls;
    state.counters["shadow_draws"] = s.ShadowDrawCalls;
    state.counters["objects_drawn"] = s.Objects;
    state.counters["triangles"] = s.Triangles;
    state.counters["allocs_per_frame"] = double(allocated) / double(std::max<int64_t>(1, state.iterations()));
    state.SetLabel(std::string(Quality::LevelName(Quality::Level())));
    World::Instance().Reset();
    Quality::SetLevel(int(EQualityLevel::Normal));
    Assets::Clear();
    Assets::SetRoots(roots);
}
BENCHMARK(BM_FrameOfAThousandObjects)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
