// The GUI drawn for real in an offscreen GL context: a sample canvas from scene data (sliced panels, Czech and
// Cyrillic text, a radial cooldown ring, a progress bar, buttons in a row, a toggle) matches its reference picture
// within 2 per channel (MERROWBY_UPDATE_REFERENCES=1 writes the reference anew); canvases show over a camera's
// view, and their draw calls are counted with the frame's.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/TestTemp.h"

using namespace engine;

namespace {

constexpr int W = 320, H = 240;
constexpr int TOLERANCE = 2; // per channel

struct Picture {
    std::vector<uint8_t> rgba; // rows top down
    uint8_t At(int x, int y, int c) const { return rgba[(size_t(y) * W + size_t(x)) * 4 + size_t(c)]; }
};

Picture ReadScreen() {
    Picture p;
    std::vector<uint8_t> bottomUp(size_t(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    for (int y = 0; y < H; ++y) {
        std::copy_n(&bottomUp[size_t(H - 1 - y) * W * 4], size_t(W) * 4, &p.rgba[size_t(y) * W * 4]);
    }
    return p;
}

class UIRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TaskScheduler::StopAll();
        World::Instance().Reset();
        Time::Reset();
        m_Roots = Assets::Roots();
        Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/ui", MERROWBY_BUILD_ASSETS_DIR});
        EngineOptions options;
        options.Video = EVideoMode::Offscreen;
        options.Width = W;
        options.Height = H;
        ASSERT_TRUE(Engine::Instance().Start(options));
        ASSERT_TRUE(Screen::HasGL());
        ASSERT_NE(Renderer::Install(), nullptr);
        // The services a game has before its first frame (the frame loop must not grow while it runs).
        Input::Instance();
    }
    void TearDown() override {
        TaskScheduler::StopAll();
        World::Instance().Reset();
        Renderer::Uninstall();
        Engine::Instance().Shutdown();
        Assets::SetRoots(m_Roots);
    }
    std::vector<std::string> m_Roots;
};

TEST_F(UIRenderTest, SampleCanvas_MatchesItsReferencePicture) {
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("SampleCanvas"), nullptr);
    for (int i = 0; i < 3; ++i)
        Engine::Instance().Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Picture shot = ReadScreen();

    // What must be there whatever the reference says: the background, the bar, the ring, and drawn letters.
    auto near = [&](int x, int y, int r, int g, int b) {
        return std::abs(shot.At(x, y, 0) - r) <= 3 && std::abs(shot.At(x, y, 1) - g) <= 3 &&
               std::abs(shot.At(x, y, 2) - b) <= 3;
    };
    EXPECT_TRUE(near(200, 120, 0x1E, 0x2A, 0x44)) << "background";
    EXPECT_TRUE(near(30, 222, 0x30, 0xD0, 0x60)) << "filled part of the bar";
    EXPECT_TRUE(near(250, 222, 0x20, 0x20, 0x20)) << "empty part of the bar";
    // The cooldown ring (centre 276, 44) fills clockwise from the top: its upper right is done, its upper left not.
    EXPECT_TRUE(near(294, 26, 0xFF, 0xA0, 0x20)) << "filled part of the ring";
    EXPECT_TRUE(near(258, 26, 0x30, 0x30, 0x30)) << "empty part of the ring";
    int letters = 0;
    for (int y = 14; y < 30; ++y) {
        for (int x = 20; x < 180; ++x)
            letters += shot.At(x, y, 0) > 0xE0 && shot.At(x, y, 1) > 0xE0 ? 1 : 0;
    }
    EXPECT_GT(letters, 60) << "the title's letters";

    std::string reference = std::string(MERROWBY_FIXTURES_DIR) + "/ui/reference/sample_canvas.png";
    if (const char* update = std::getenv("MERROWBY_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_TRUE(stbi_write_png(reference.c_str(), W, H, 4, shot.rgba.data(), W * 4));
        GTEST_SKIP() << "wrote " << reference;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* expected = stbi_load(reference.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(expected, nullptr) << "no reference picture " << reference;
    ASSERT_EQ(w, W);
    ASSERT_EQ(h, H);
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < shot.rgba.size(); ++i) {
        int d = std::abs(int(shot.rgba[i]) - int(expected[i]));
        worst = std::max(worst, d);
        off += d > TOLERANCE ? 1 : 0;
    }
    stbi_image_free(expected);
    if (off > 0) {
        std::string actual = (TestTemp() / "merrowby-sample_canvas-actual.png").string();
        stbi_write_png(actual.c_str(), W, H, 4, shot.rgba.data(), W * 4);
        ADD_FAILURE() << off << " channels differ by more than " << TOLERANCE << " (worst " << worst
                      << "); the picture drawn is in " << actual;
    }
}

// A plain coloured widget of `size` canvas units at the middle of its parent.
SceneObject* MakePanel(Scene* scene, SceneObject* parent, Vector2 size, const Color& color) {
    SceneObject* o = scene->CreateObject("Panel", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    o->AddComponent<Image>()->SetColor(color);
    return o;
}

TEST_F(UIRenderTest, CanvasesShowOverTheCamerasViewAndCountInTheFramesDrawCalls) {
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Over"));
    scene->GoLive();
    SceneObject* eye = scene->CreateObject("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color{0.0f, 0.0f, 1.0f, 1.0f}); // cleared blue every frame
    // A red panel in the middle of the screen, and a green square standing 4 m ahead, left of the middle.
    SceneObject* overlay = scene->CreateObject("Overlay");
    overlay->AddComponent<RectTransform>();
    overlay->AddComponent<Canvas>();
    MakePanel(scene, overlay, {100.0f, 60.0f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    SceneObject* sign = scene->CreateObject("Sign");
    sign->AddComponent<RectTransform>()->SetSizeDelta({1.0f, 1.0f});
    sign->AddComponent<Canvas>()->SetRenderMode(ERenderMode::WorldSpace);
    sign->GetTransform().SetPosition({-1.2f, 0.0f, 4.0f});
    MakePanel(scene, sign, {1.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f});
    Engine::Instance().Step(1.0f / 60.0f);
    Engine::Instance().Step(1.0f / 60.0f);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    Picture shot = ReadScreen();
    auto rgb = [&](int x, int y) { return std::array<int, 3>{shot.At(x, y, 0), shot.At(x, y, 1), shot.At(x, y, 2)}; };
    EXPECT_EQ(rgb(W / 2, H / 2), (std::array<int, 3>{255, 0, 0})) << "the screen canvas over the view";
    EXPECT_EQ(rgb(W / 2, 20), (std::array<int, 3>{0, 0, 255})) << "the camera's clear around it";
    glm::vec4 clip = camera->ViewProjection() * glm::vec4(-1.2f, 0.0f, 4.0f, 1.0f);
    int signX = int((clip.x / clip.w * 0.5f + 0.5f) * W), signY = int((0.5f - clip.y / clip.w * 0.5f) * H);
    EXPECT_EQ(rgb(signX, signY), (std::array<int, 3>{0, 255, 0})) << "the world canvas inside the view";

    // The GUI's draws are the frame's draws: one for each canvas here (both use the atlas's white patch).
    int withCanvases = Renderer::Instance()->DrawCallsLastFrame();
    overlay->SetActive(false);
    sign->SetActive(false);
    Engine::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(Renderer::Instance()->DrawCallsLastFrame(), withCanvases - 2);
    shot = ReadScreen();
    EXPECT_EQ(rgb(W / 2, H / 2), (std::array<int, 3>{0, 0, 255})) << "nothing left of the canvases";
}

} // namespace
