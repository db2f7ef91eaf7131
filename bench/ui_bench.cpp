// The GUI's cost on the CPU: laying out and building a 300-widget HUD each frame (headless, and with the GL draw
// calls in an offscreen context), a whole headless frame with fingers on it, and laying out 1,000 text labels.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/Sprite.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

SceneObject* Widget(Scene* scene, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = scene->CreateObject("w", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

// A HUD the size of the game's: 300 widgets (pictures, radial rings, labels, buttons, a row and a grid, groups).
int BuildHud() {
    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("HUD"));
    scene->GoLive();
    SceneObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    int widgets = 0;
    auto count = [&widgets](SceneObject* o) {
        ++widgets;
        return o;
    };
    // Status row: lives, wish counter, coins.
    SceneObject* row = count(Widget(scene, canvas, {0, 1}, {300, -40}, {560, 60}));
    row->AddComponent<HorizontalLayoutGroup>()->Spacing = 6;
    row->AddComponent<CanvasGroup>();
    for (int i = 0; i < 10; ++i) {
        SceneObject* item = count(Widget(scene, row, {0, 0}, {0, 0}, {50, 50}));
        item->AddComponent<Image>();
        count(Widget(scene, item, {0.5f, 0.5f}, {0, 0}, {40, 40}))->AddComponent<Image>()->SetColor({1, 0, 0, 1});
        count(Widget(scene, item, {0.5f, 0}, {0, 8}, {50, 16}))->AddComponent<Text>()->SetText(std::to_string(i));
    }
    // Ability and action buttons with cooldown rings and labels.
    for (int i = 0; i < 40; ++i) {
        SceneObject* b = count(
            Widget(scene, canvas, {1, 0}, {-60.0f - float(i % 8) * 70.0f, 60.0f + float(i / 8) * 70.0f}, {64, 64}));
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        auto* ring = count(Widget(scene, b, {0.5f, 0.5f}, {0, 0}, {64, 64}))->AddComponent<Image>();
        ring->SetType(EImageType::Filled);
        ring->SetFillAmount(float(i) / 40.0f);
        count(Widget(scene, b, {0.5f, 0}, {0, -10}, {80, 18}))
            ->AddComponent<Text>()
            ->SetText("Schopnost " + std::to_string(i));
    }
    // Radar marks and emote icons.
    for (int i = 0; i < 60; ++i) {
        SceneObject* mark =
            count(Widget(scene, canvas, {0, 0}, {100.0f + float(i * 7 % 200), 100.0f + float(i * 13 % 200)}, {12, 12}));
        mark->AddComponent<Image>()->GetRectTransform()->SetRotation({0, 0, float(i * 6)});
    }
    // The inventory grid with names.
    SceneObject* grid = count(Widget(scene, canvas, {0.5f, 0.5f}, {0, 0}, {600, 400}));
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->CellSize = {90, 90};
    layout->Spacing = {8, 8};
    for (int i = 0; i < 24; ++i) {
        SceneObject* cell = count(Widget(scene, grid, {0, 0}, {0, 0}, {0, 0}));
        cell->AddComponent<Image>();
        count(Widget(scene, cell, {0.5f, 0}, {0, 10}, {90, 16}))
            ->AddComponent<Text>()
            ->SetText("Dárek " + std::to_string(i));
    }
    // A message line and a pulsing counter fill the rest.
    for (; widgets < 300;) {
        SceneObject* o = count(Widget(scene, canvas, {0.5f, 1}, {0, -100.0f - float(widgets % 10) * 2.0f}, {300, 30}));
        o->AddComponent<Image>()->SetColor({0, 0, 0, 0.3f});
    }
    auto* pulse = row->AddComponent<Tween>();
    pulse->Track().Kind = ETweenKind::Scale;
    pulse->Track().To = Vector3(1.1f);
    pulse->SetLoops(-1, ELoopType::Yoyo);
    pulse->Play();
    return widgets;
}

void BM_Hud300_LayoutAndBuild(benchmark::State& state) {
    Screen::SetSize(1920, 1080);
    int widgets = BuildHud();
    UISystem& ui = UISystem::Instance();
    ui.BuildFrame();
    for (auto _ : state) {
        ui.BuildFrame();
        benchmark::DoNotOptimize(ui.Mesh().Vertices().data());
    }
    state.counters["widgets"] = double(widgets);
    state.counters["vertices"] = double(ui.Mesh().Vertices().size());
    state.counters["batches"] = double(ui.Mesh().Batches().size());
    World::Instance().Reset();
}
BENCHMARK(BM_Hud300_LayoutAndBuild)->Unit(benchmark::kMicrosecond);

// The whole GUI share of a headless frame: input, pointer events for two fingers, tweens, layout and building.
void BM_Hud300_HeadlessFrameWithFingers(benchmark::State& state) {
    Screen::SetSize(1920, 1080);
    BuildHud();
    Input& input = Input::Instance();
    input.Reset();
    input.InjectTouchDown(0, {300, 300});
    input.InjectTouchDown(1, {1500, 200});
    Engine::Instance().Step(1.0f / 60.0f);
    int i = 0;
    for (auto _ : state) {
        input.InjectTouchMove(0, {300.0f + float(i % 100), 300.0f});
        input.InjectTouchMove(1, {1500.0f, 200.0f + float(i % 50)});
        ++i;
        Engine::Instance().Step(1.0f / 60.0f);
    }
    input.Reset();
    World::Instance().Reset();
}
BENCHMARK(BM_Hud300_HeadlessFrameWithFingers)->Unit(benchmark::kMicrosecond);

// Layout, building and the renderer's draw calls (CPU side) in an offscreen context without a camera; the GPU is
// waited for outside.
void BM_Hud300_DrawOffscreen(benchmark::State& state) {
    EngineOptions options;
    options.Video = EVideoMode::Offscreen;
    options.Width = 1280;
    options.Height = 720;
    Engine& engine = Engine::Instance();
    Renderer* renderer = engine.Start(options) ? Renderer::Install() : nullptr;
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        engine.Shutdown();
        return;
    }
    BuildHud();
    UISystem& ui = UISystem::Instance();
    ui.Render();
    renderer->Render();
    glFinish();
    for (auto _ : state) {
        ui.Render();
        renderer->Render();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["batches"] = double(ui.Mesh().Batches().size());
    state.counters["draw calls"] = double(renderer->DrawCallsLastFrame());
    World::Instance().Reset();
    Renderer::Uninstall();
    engine.Shutdown();
}
BENCHMARK(BM_Hud300_DrawOffscreen)->Unit(benchmark::kMicrosecond);

// 1,000 different labels laid out from scratch (the glyphs are cached after the first pass, as in a game).
void BM_TextLayout_1000Labels(benchmark::State& state) {
    std::vector<std::string> labels;
    for (int i = 0; i < 1000; ++i) {
        labels.push_back(i % 2 ? "Dárek číslo " + std::to_string(i) + ": žluťoučký kůň"
                               : "Подарок " + std::to_string(i) + ": ещё мягких булок");
    }
    TextSettings settings;
    settings.Font = Assets::Load<Font>(Text::DEFAULT_FONT);
    settings.FontSize = 18;
    settings.Alignment = EAlignment::MiddleCenter;
    TextLayout layout;
    for (const std::string& s : labels)
        layout.Layout(s, settings, {160, 48}, 1.5f);
    for (auto _ : state) {
        for (const std::string& s : labels) {
            layout.Layout(s, settings, {160, 48}, 1.5f);
            benchmark::DoNotOptimize(layout.Glyphs().data());
        }
    }
    state.counters["per_label"] = benchmark::Counter(double(state.iterations()) * 1000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextLayout_1000Labels)->Unit(benchmark::kMicrosecond);

} // namespace
