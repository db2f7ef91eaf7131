// The views a player meets in the level, photographed for real: the menu is played by clicks on its widgets into
// the level "Merrowby" under an offscreen GL context, and the busted view, the respawn fade, the game-over and the
// success views, and the loading screen over the frozen level, must be on the screen (their shades and panels in
// the pixels drawn), not only open. The frames are left in the temporary folder when a test fails, or always with
// MERROWBY_KEEP_SHOTS=1.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayDirector.h"
#include "gui/views/BustedView.h"
#include "gui/views/GameOverView.h"
#include "gui/views/GameSuccessView.h"
#include "gui/views/GameplayStartView.h"
#include "gui/views/OptionsView.h"
#include "gui/views/PauseView.h"
#include "gui/views/RespawnView.h"
#include "player/Player.h"
#include "scenes/LoadingScreen.h"
#include "support/GameFixture.h"
#include "support/TestTemp.h"
#include "support/Wishes.h"

namespace {

constexpr int W = 480, H = 270; // px: small, the level is drawn in software
constexpr int TOLERANCE = 8;    // per channel, for the colours of shades blended over the level

using Rgb = std::array<int, 3>;

struct Frame {
    std::vector<uint8_t> rgba; // top row first
    int width = 0, height = 0;
    // A point in screen pixels, y up.
    Rgb At(engine::Vector2 p) const {
        int x = std::clamp(int(p.x), 0, width - 1), y = std::clamp(height - 1 - int(p.y), 0, height - 1);
        const uint8_t* c = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {c[0], c[1], c[2]};
    }
};

Rgb Blend(const engine::Color& c, float alpha, const Rgb& below) {
    const float rgb[3] = {c.r, c.g, c.b};
    Rgb out;
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] = int(std::lround(rgb[i] * 255.0f * alpha + float(below[size_t(i)]) * (1.0f - alpha)));
    return out;
}

int Distance(const Rgb& a, const Rgb& b) {
    int d = 0;
    for (size_t i = 0; i < 3; ++i)
        d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

class ResultViewsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartOffscreen(W, H);
    }
    void TearDown() override {
        KeepShots();
        GameTest::TearDown();
        StopOffscreen();
    }

    template <class T> bool IsOpen() const {
        T* view = Find<T>();
        return view && view->IsOpened();
    }
    // A first game from the menu, by taps on its buttons, into the running level at a difficulty, once the start
    // overlay has faded out.
    GameplayDirector* PlayIntoTheLevel(const std::string& difficulty) {
        engine::SceneManager::LoadScene("StartScene");
        engine::Input::Instance().PlayText("20 click scene/Menu/LegalView/Panel/ButtonAccept\n"
                                           "40 click scene/Menu/AdsConsentView/Panel/ButtonReject\n"
                                           "60 click scene/Menu/StartView/ButtonStart\n"
                                           "80 click scene/Menu/DifficultySelectionView/Items/" +
                                               difficulty +
                                               "\n"
                                               "100 click scene/Menu/DifficultySelectionView/ButtonStart\n",
                                           "menu");
        GameplayDirector* director = nullptr;
        StepUntil(
            [&] {
                director = Find<GameplayDirector>();
                return director && director->IsGameRunning() && !IsOpen<GameplayStartView>();
            },
            100000);
        return director;
    }
    Frame Shot(const char* name) {
        Frame f;
        EXPECT_TRUE(engine::Renderer::Instance()->ReadPixels(f.rgba, f.width, f.height));
        m_Shots.emplace_back(name, f);
        return f;
    }
    // The screen point at a fraction of a widget's rectangle ((0, 0) its bottom-left, (1, 1) its top-right).
    static engine::Vector2 PointOf(engine::SceneObject* view, const char* widget, engine::Vector2 at) {
        auto* rt = view->FindDescendant(widget)->GetComponent<engine::RectTransform>();
        engine::Placement p = rt->GetPlacement();
        return engine::RectTransform::Transform(p.Matrix, p.Rect.Min() + p.Rect.Size() * at);
    }
    static const engine::Color& ColorOf(engine::SceneObject* view, const char* widget) {
        return view->FindDescendant(widget)->GetComponent<engine::Image>()->GetColor();
    }
    // Corners of the screen, away from the texts in the middle.
    static constexpr std::array<engine::Vector2, 4> CORNERS = {
        engine::Vector2{8, 8}, engine::Vector2{W - 8, 8}, engine::Vector2{8, H - 8}, engine::Vector2{W - 8, H - 8}};

    void KeepShots() {
        const char* keep = std::getenv("MERROWBY_KEEP_SHOTS");
        if (!HasFailure() && !(keep && std::string(keep) == "1")) return;
        for (const auto& [name, f] : m_Shots) {
            std::string path = (TestTemp() / ("merrowby-" + name + ".png")).string();
            stbi_write_png(path.c_str(), f.width, f.height, 4, f.rgba.data(), f.width * 4);
            std::printf("The frame \"%s\" is in %s\n", name.c_str(), path.c_str());
        }
    }

    std::vector<std::pair<std::string, Frame>> m_Shots;
};

TEST_F(ResultViewsTest, BustedThenTheRespawnFadeThenGameOverAreSeenOverTheLevel) {
    GameplayDirector* director = PlayIntoTheLevel("Normal");
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->IsGameRunning());
    Frame level = Shot("level");

    // Busted: the red shade over the whole view, the level still showing through it.
    director->GetPlayer()->Catch(nullptr);
    Step(5);
    ASSERT_TRUE(IsOpen<BustedView>());
    engine::SceneObject* busted = Find<BustedView>()->GetObject();
    const engine::Color& red = ColorOf(busted, "Shade");
    Frame shot = Shot("busted");
    for (engine::Vector2 p : CORNERS) {
        Rgb expected = Blend(red, red.a, level.At(p));
        EXPECT_LE(Distance(shot.At(p), expected), TOLERANCE) << "busted shade at " << p.x << ", " << p.y;
        EXPECT_GT(Distance(shot.At(p), level.At(p)), 30) << "and it is not the bare level";
    }

    // The respawn fade starts dark over the whole screen.
    ASSERT_TRUE(StepUntil([this] { return IsOpen<RespawnView>(); }, 400));
    engine::SceneObject* respawn = Find<RespawnView>()->GetObject();
    float alpha = respawn->GetComponent<engine::CanvasGroup>()->Alpha();
    EXPECT_GT(alpha, 0.95f);
    shot = Shot("respawn");
    for (engine::Vector2 p : CORNERS) {
        Rgb expected = Blend(ColorOf(respawn, "Shade"), 1.0f, {});
        EXPECT_LE(Distance(shot.At(p), expected), TOLERANCE) << "respawn fade at " << p.x << ", " << p.y;
        EXPECT_GT(Distance(shot.At(p), level.At(p)), 30) << "and it is not the bare level";
    }

    // Game over: its cream panel in the middle of the darkened level.
    ASSERT_TRUE(StepUntil([director] { return director->IsGameRunning(); }, 400));
    for (int catches = 0; catches < 10 && !IsOpen<GameOverView>(); ++catches) {
        director->GetPlayer()->Catch(nullptr);
        StepUntil([&] { return director->IsGameRunning() || IsOpen<GameOverView>(); }, 400);
    }
    ASSERT_TRUE(IsOpen<GameOverView>());
    Step(10);
    engine::SceneObject* over = Find<GameOverView>()->GetObject();
    shot = Shot("game-over");
    engine::Vector2 margin = PointOf(over, "Panel", {0.02f, 0.5f}); // beside the texts and buttons
    EXPECT_LE(Distance(shot.At(margin), Blend(ColorOf(over, "Panel"), 1.0f, {})), 2) << "the panel";
    const engine::Color& shade = ColorOf(over, "Shade");
    for (engine::Vector2 p : CORNERS) {
        EXPECT_LE(Distance(shot.At(p), Blend(shade, shade.a, level.At(p))), TOLERANCE * 2)
            << "the shade at " << p.x << ", " << p.y << " (the level behind has moved on a little)";
        EXPECT_GT(Distance(shot.At(p), level.At(p)), 30) << "the level is darkened";
    }

    // Back to the menu by a tap on the exit button: the loading screen covers the frozen level.
    engine::Input::Instance().InjectTap(PointOf(over, "ButtonExit", {0.5f, 0.5f}));
    LoadingScreen* loading = LoadingScreen::Find();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(StepUntil([loading] { return loading->IsLoading(); }, 10));
    Step();
    shot = Shot("loading");
    engine::SceneObject* screen = loading->GetObject();
    for (engine::Vector2 p : CORNERS) {
        EXPECT_LE(Distance(shot.At(p), Blend(ColorOf(screen, "Background"), 1.0f, {})), 2)
            << "the loading screen at " << p.x << ", " << p.y;
    }
}

TEST_F(ResultViewsTest, FinishingShowsTheSuccessViewOverTheLevel) {
    GameplayDirector* director = PlayIntoTheLevel("Practice");
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(director->CanFinishGame()) << "the exit waits for the wishes";
    FulfilEnoughWishes(director);
    ASSERT_TRUE(director->CanFinishGame());
    Frame level = Shot("level");
    director->FinishGame(nullptr);
    Step(10);
    ASSERT_TRUE(IsOpen<GameSuccessView>());
    engine::SceneObject* success = Find<GameSuccessView>()->GetObject();
    Frame shot = Shot("success");
    engine::Vector2 margin = PointOf(success, "Panel", {0.02f, 0.5f});
    EXPECT_LE(Distance(shot.At(margin), Blend(ColorOf(success, "Panel"), 1.0f, {})), 2) << "the panel";
    const engine::Color& shade = ColorOf(success, "Shade");
    for (engine::Vector2 p : CORNERS) {
        EXPECT_LE(Distance(shot.At(p), Blend(shade, shade.a, level.At(p))), TOLERANCE) << p.x << ", " << p.y;
        EXPECT_GT(Distance(shot.At(p), level.At(p)), 30) << "the level is darkened";
    }
}

// Escape in the level: the pause menu's panel over the darkened level, which stands still behind it; then the
// options with the chosen quality in green and the others white.
TEST_F(ResultViewsTest, ThePauseMenuAndTheOptionsAreSeenOverTheStandingLevel) {
    GameplayDirector* director = PlayIntoTheLevel("Practice");
    ASSERT_NE(director, nullptr);
    Frame level = Shot("level");
    engine::Input::Instance().InjectKey(engine::EKey::Escape, true);
    Step();
    engine::Input::Instance().InjectKey(engine::EKey::Escape, false);
    Step(5);
    ASSERT_TRUE(IsOpen<PauseView>());
    engine::SceneObject* pause = Find<PauseView>()->GetObject();
    Frame shot = Shot("pause");
    EXPECT_LE(Distance(shot.At(PointOf(pause, "Panel", {0.02f, 0.5f})), Blend(ColorOf(pause, "Panel"), 1.0f, {})), 2)
        << "the panel";
    const engine::Color& shade = ColorOf(pause, "Shade");
    for (engine::Vector2 p : CORNERS) {
        EXPECT_LE(Distance(shot.At(p), Blend(shade, shade.a, level.At(p))), TOLERANCE * 2) << p.x << ", " << p.y;
        EXPECT_GT(Distance(shot.At(p), level.At(p)), 30) << "the level is darkened";
    }
    Step(30);
    Frame later = Shot("pause-later");
    for (engine::Vector2 p : CORNERS)
        EXPECT_LE(Distance(later.At(p), shot.At(p)), 1) << "the paused level stands still at " << p.x << ", " << p.y;

    engine::Input::Instance().InjectTap(PointOf(pause, "ButtonOptions", {0.5f, 0.5f}));
    Step(5);
    ASSERT_TRUE(IsOpen<OptionsView>());
    engine::SceneObject* options = Find<OptionsView>()->GetObject();
    shot = Shot("options");
    EXPECT_LE(Distance(shot.At(PointOf(options, "Panel", {0.02f, 0.5f})), Blend(ColorOf(options, "Panel"), 1.0f, {})),
              2);
    const char* buttons[] = {"ButtonLow", "ButtonNormal", "ButtonHigh"};
    for (int level = 0; level < 3; ++level) {
        Rgb expected = level == Find<OptionsView>()->SelectedQualityLevel() ? Rgb{0, 255, 0} : Rgb{255, 255, 255};
        EXPECT_LE(Distance(shot.At(PointOf(options, buttons[level], {0.5f, 0.12f})), expected), TOLERANCE)
            << buttons[level];
    }
}

} // namespace
