// A busy HUD frame after warm-up allocates nothing: layout, drawing, pointer events, navigation, tweens, fades and
// the input itself all reuse their memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "support/UIFixture.h"

namespace {
long g_Allocations = 0;
bool g_Counting = false;
} // namespace

// Counts allocations while asked to (weak, so that a test binary with its own counting keeps it). The address
// sanitizer counts on its own allocator: there the test has nothing to count with and says so.
#ifndef __SANITIZE_ADDRESS__
__attribute__((weak)) void* operator new(std::size_t size) {
    if (g_Counting) ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](std::size_t size) {
    if (g_Counting) ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

using namespace engine;

namespace {

class UIFrameTest : public UITest {};

TEST_F(UIFrameTest, BusyHudFrame_AllocatesNothingAfterWarmUp) {
    g_Counting = true;
    void* probe = ::operator new(16);
    g_Counting = false;
    ::operator delete(probe);
    if (g_Allocations == 0) GTEST_SKIP() << "another allocation counter is linked in";

    SceneObject* canvas = MakeCanvas("HUD");
    SceneObject* row = MakeWidget("Row", canvas, {0, 200}, {700, 60});
    row->AddComponent<HorizontalLayoutGroup>()->Spacing = 4;
    int clicks = 0;
    for (int i = 0; i < 8; ++i) {
        SceneObject* b = MakeWidget("Button" + std::to_string(i), row, {0, 0}, {60, 60});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });
        MakeWidget("Label", b, {0, 0}, {60, 20})->AddComponent<Text>()->SetText("Dárek " + std::to_string(i));
    }
    SceneObject* ring = MakeWidget("Cooldown", canvas, {300, -200}, {80, 80});
    auto* fill = ring->AddComponent<Image>();
    fill->SetType(EImageType::Filled);
    auto* pulse = ring->AddComponent<Tween>();
    pulse->Track().Kind = ETweenKind::Scale;
    pulse->Track().To = Vector3(1.2f);
    pulse->Track().Duration = 0.2f;
    pulse->SetLoops(-1, ELoopType::Yoyo);
    pulse->Play();
    ring->AddComponent<CanvasGroup>();
    SceneObject* s = MakeWidget("Slider", canvas, {0, 0}, {400, 40});
    s->AddComponent<Image>();
    auto* slider = s->AddComponent<Slider>();
    float heard = 0.0f;
    slider->OnValueChanged().AddListener([&heard](float v) { heard = v; });

    Input& input = Input::Instance();
    auto frame = [&](int i) {
        // A finger sliding on the slider, taps on a button, a key and a fade now and then.
        input.InjectTouchMove(0, {220.0f + float(i % 50) * 7.0f, 300.0f});
        if (i % 10 == 0) input.InjectTouchDown(1, {70, 500});
        if (i % 10 == 2) input.InjectTouchUp(1);
        input.InjectKey(EKey::W, i % 20 < 10);
        fill->SetFillAmount(float(i % 60) / 60.0f);
        if (i % 15 == 0) fill->CrossFadeAlpha(i % 30 == 0 ? 0.5f : 1.0f, 0.1f, true);
        Step();
        // Headless frames only lay out; the triangles a drawn frame builds are built here.
        UISystem::Instance().BuildFrame();
    };
    input.InjectTouchDown(0, {220, 300});
    for (int i = 0; i < 120; ++i)
        frame(i);

    g_Allocations = 0;
    g_Counting = true;
    for (int i = 120; i < 240; ++i)
        frame(i);
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
    EXPECT_GT(clicks, 10);
    EXPECT_GT(heard, 0.0f);
    EXPECT_GT(UISystem::Instance().Mesh().Vertices().size(), 8u * 4u);
}

} // namespace
