#pragma once
// GUI and input tests: an empty live scene, an 800 x 600 screen, fresh input and no selection; helpers to make
// canvases and widgets and to touch the screen through the real input path.
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/WorldFixture.h"

class UITest : public WorldTest {
protected:
    static constexpr int SCREEN_W = 800, SCREEN_H = 600;

    void SetUp() override {
        WorldTest::SetUp();
        m_SavedSize = {engine::Screen::Width(), engine::Screen::Height()};
        engine::Screen::SetSize(SCREEN_W, SCREEN_H);
        engine::Screen::SetFocused(true);
        m_SavedRoots = engine::Assets::Roots();
        engine::Assets::Clear();
        engine::Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/ui", MERROWBY_BUILD_ASSETS_DIR});
        engine::Input::Instance().Reset();
        engine::UISystem::Instance().Events().Reset();
        engine::UISystem::Instance().ClearWorldView();
        m_Scene = engine::World::Instance().AddScene(engine::World::Instance().NewScene("UI"));
        m_Scene->GoLive();
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::Input::Instance().Reset();
        engine::UISystem::Instance().Events().Reset();
        engine::Screen::SetSize(m_SavedSize.first, m_SavedSize.second);
        engine::Screen::SetFocused(true);
        engine::Assets::Clear();
        engine::Assets::SetRoots(m_SavedRoots);
    }

    // An overlay canvas at the root of the scene.
    engine::SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::SceneObject* o = m_Scene->CreateObject(name);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
        return o;
    }
    // A widget with its rectangle: anchors (both at `anchor` unless `anchorMax` is given), pivot, offset and size.
    engine::SceneObject* MakeWidget(const std::string& name, engine::SceneObject* parent, engine::Vector2 position,
                                    engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f},
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject* o = m_Scene->CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return o;
    }
    // A finger down at the next frame, then each point in turn, then up.
    void Drag(std::vector<engine::Vector2> points, int finger = 0) {
        engine::Input& input = engine::Input::Instance();
        input.InjectTouchDown(finger, points.front());
        Step();
        for (size_t i = 1; i < points.size(); ++i) {
            input.InjectTouchMove(finger, points[i]);
            Step();
        }
        input.InjectTouchUp(finger);
        Step();
    }
    void Tap(engine::Vector2 point, int finger = 0) { Drag({point}, finger); }

    engine::Scene* m_Scene = nullptr;

private:
    std::pair<int, int> m_SavedSize{1280, 720};
    std::vector<std::string> m_SavedRoots;
};
