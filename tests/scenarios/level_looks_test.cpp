// The level "Merrowby" as the player first sees it, drawn for real under an offscreen GL context at High quality:
// from the first spawn point up the main street the sky closes the view, the cobbles are not one flat colour, and
// the view stays within the draw-call budget of a phone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "support/LevelFixture.h"

namespace {

constexpr int W = 480, H = 270; // px: small, the level is drawn in software

class LevelLooksTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        StartOffscreen(W, H);
        engine::Quality::SetLevel(int(engine::EQualityLevel::High));
    }
    void TearDown() override {
        LevelTest::TearDown();
        engine::Quality::SetLevel(int(engine::EQualityLevel::Normal));
        StopOffscreen();
    }
    // The colour at (x, y) counted from the top-left.
    std::array<int, 3> At(int x, int y) const {
        const uint8_t* c = &m_Pixels[(size_t(y) * size_t(W) + size_t(x)) * 4];
        return {c[0], c[1], c[2]};
    }

    std::vector<uint8_t> m_Pixels;
};

TEST_F(LevelLooksTest, TheMainStreetEndsInSkyOverCobblesWithinTheDrawCallBudget) {
    StartLevel(EDifficulty::Practice);
    for (int i = 0; i < 5; ++i)
        Step();
    int width = 0, height = 0;
    ASSERT_TRUE(engine::Renderer::Instance()->ReadPixels(m_Pixels, width, height));
    ASSERT_EQ(width, W);
    ASSERT_EQ(height, H);

    // The top of the view between the rooftops: blue sky, not the camera's pale clear colour.
    const std::array<int, 3> clear = {0xD9, 0xE2, 0xEE};
    int sky = 0, columns = 0;
    for (int x = W * 2 / 5; x < W * 3 / 5; ++x, ++columns) {
        std::array<int, 3> c = At(x, 0);
        int fromClear = std::max({std::abs(c[0] - clear[0]), std::abs(c[1] - clear[1]), std::abs(c[2] - clear[2])});
        if (c[2] > c[0] + 25 && fromClear > 25) ++sky;
    }
    EXPECT_GT(sky, columns * 4 / 5) << sky << " of " << columns << " pixels over the street are sky";

    // The street just ahead: the stones and their joints, not one colour with a little light on it.
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = H * 4 / 5; y < H; ++y) {
        for (int x = W / 3; x < W * 2 / 3; ++x, ++n) {
            std::array<int, 3> c = At(x, y);
            double luminance = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            sum += luminance;
            squares += luminance * luminance;
        }
    }
    double mean = sum / n;
    EXPECT_GT(std::sqrt(squares / n - mean * mean), 5.0) << "the cobbles' spread of brightness (a flat street: 1)";

    const engine::RenderStats& stats = engine::Renderer::Instance()->Stats();
    EXPECT_EQ(stats.GLErrors, 0);
    EXPECT_LE(stats.DrawCalls, 150);
}

} // namespace
