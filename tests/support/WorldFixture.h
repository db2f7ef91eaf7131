#pragma once
// Every test that uses scenes starts and ends with an empty world and fresh clocks.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"

class WorldTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override { Clean(); }
    void TearDown() override {
        Clean();
        if (!m_SavedRoots.empty()) {
            ClearAssets();
            engine::Assets::SetRoots(m_SavedRoots);
            m_SavedRoots.clear();
        }
    }

    // A real GL context without a display, `width` × `height` pixels, with the renderer on it (tests that look at
    // pixels); StopOffscreen puts them away.
    static void StartOffscreen(int width, int height) {
        engine::EngineOptions options;
        options.Video = engine::EVideoMode::Offscreen;
        options.Width = width;
        options.Height = height;
        ASSERT_TRUE(engine::Engine::Instance().Start(options));
        ASSERT_NE(engine::Renderer::Install(), nullptr);
    }
    static void StopOffscreen() {
        engine::Renderer::Uninstall();
        engine::Engine::Instance().Shutdown();
    }

    // Whatever holds loaded assets besides the asset store lets go of them here (the game's records).
    virtual void OnAssetsCleared() {}
    void ClearAssets() {
        engine::Assets::Clear();
        OnAssetsCleared();
    }

    // Loads assets from this folder only (a fixture's), until the test ends.
    void UseAssetsFrom(const std::string& folder) {
        if (m_SavedRoots.empty()) m_SavedRoots = engine::Assets::Roots();
        ClearAssets();
        engine::Assets::SetRoots({folder});
    }

    // Loads assets from this folder first, then from the game's own, until the test ends (a fixture that adds to
    // the game's scenes, templates and records).
    void AddAssetsFrom(const std::string& folder) {
        if (m_SavedRoots.empty()) m_SavedRoots = engine::Assets::Roots();
        std::vector<std::string> roots = engine::Assets::Roots();
        roots.insert(roots.begin(), folder);
        ClearAssets();
        engine::Assets::SetRoots(roots);
    }

    // Steps whole frames of the real frame loop, headless.
    void Step(int frames = 1, float dt = DT) {
        for (int i = 0; i < frames; ++i)
            engine::Engine::Instance().Step(dt);
    }

private:
    std::vector<std::string> m_SavedRoots;

    static void Clean() {
        engine::SceneManager::CancelLoads();
        engine::TaskScheduler::StopAll();
        engine::World::Instance().Reset();
        engine::Time::Reset();
        // Tests step a fixed frame time, as --dt runs do: loads then end on the same frame however busy the machine;
        // and they draw from the same random numbers every run, as --seed runs do.
        engine::Time::SetFrameTimeFixed(true);
        engine::Random::Seed(1);
    }
};
