/*
 * Builds a text box on a screen in code and keeps it filled with the engine's frame report. AddTo
 * creates the backing, the label inside it and then the component, and hands the component its
 * text; OnUpdate does the refreshing.
 */
#include "gui/HUDFrameStats.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(HUDFrameStats);

namespace {
constexpr int FONT_SIZE = 22;                            // units of the screen's reference resolution
constexpr engine::Vector2 BOX{840.0f, 250.0f};           // units
constexpr engine::Vector2 TOP{0.0f, -12.0f};             // units below the top edge's middle, clear of the HUD
constexpr engine::Vector2 PADDING{10.0f, 8.0f};          // units around the text
constexpr engine::Color BACKING{0.0f, 0.0f, 0.0f, 0.5f}; // readable over snow and night alike
constexpr engine::Color COLOR{1.0f, 1.0f, 0.85f, 1.0f};
} // namespace

HUDFrameStats* HUDFrameStats::AddTo(engine::SceneObject* screen) {
    if (!screen || !screen->GetScene()) return nullptr;
    engine::Scene* scene = screen->GetScene();
    engine::SceneObject* o = scene->CreateObject("FrameStats", screen);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Anchor and pivot are both the middle of the top edge, so the box hangs down from there and
    // reaches 420 units to either side.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition(TOP);
    rect->SetSizeDelta(BOX);
    auto* backing = o->AddComponent<engine::Image>();
    backing->SetColor(BACKING);
    backing->SetRaycastTarget(false); // touches go through to the look pad

    engine::SceneObject* label = scene->CreateObject("Text", o);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The anchors stretch the label over the whole box, so a negative size shrinks it by the
    // padding on both sides: 840 by 250 becomes 820 by 234.
    labelRect->SetSizeDelta(-2.0f * PADDING);
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(FONT_SIZE);
    text->SetColor(COLOR);
    text->SetAlignment(engine::EAlignment::UpperLeft);
    text->SetRaycastTarget(false);
    auto* counter = o->AddComponent<HUDFrameStats>();
    counter->m_Text = text;
    return counter;
}

void HUDFrameStats::OnUpdate() {
    // Unscaled time keeps the figures refreshing while the game's time is slowed or stopped. The
    // timer starts at zero, so the first update already writes the text.
    m_RefreshTime -= engine::Time::UnscaledDeltaTime();
    if (m_RefreshTime > 0.0f || !m_Text) return;
    m_RefreshTime = REFRESH_INTERVAL;
    m_Text->SetText(engine::FrameStats::Report(REPORT_FRAMES));
}
