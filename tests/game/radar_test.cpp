// Where the radar puts a mark for a camera's screen point: over the guard while it is well on screen, else on the
// border in its direction with rounded corners, mirrored back to its side when it is behind the camera; the usable
// area shrunk by the screen offset; and no division by zero straight ahead, straight behind or at the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/HUDRadar.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct Case {
    const char* Name;
    engine::Vector3 ScreenPoint; // px, z = depth
    engine::Vector2 Pivot;
    engine::Vector3 Expected; // px, z = depth
};

// A 1280 x 720 screen, marks of 80 x 80 px: the border lies 40 px in, the corner radius is 720 / 1.8 = 400 px and
// the marks' corners round with 400 - 40 = 360 px about (280, 0) from the centre.
const Case CASES[] = {
    {"well on screen stays where it is", {300, 200, 10}, {0.5f, 0.5f}, {300, 200, 10}},
    {"on screen with a corner pivot stays too", {300, 200, 10}, {0, 0}, {300, 200, 10}},
    {"far right at the centre's height goes to the right border",
     {5000, 370, 10},
     {0.5f, 0.5f},
     {1240, 360 + 10 * 600.0f / 4360.0f, 10}},
    {"straight to the right goes to the right border at the centre", {5000, 360, 10}, {0.5f, 0.5f}, {1240, 360, 10}},
    {"straight to the left goes to the left border", {-5000, 360, 10}, {0.5f, 0.5f}, {40, 360, 10}},
    {"far above goes to the top border", {700, 5000, 10}, {0.5f, 0.5f}, {640 + 60 * 320.0f / 4640.0f, 680, 10}},
    {"a corner pivot shifts the pinned mark by half its size", {5000, 320, 10}, {0, 0}, {1200, 320, 10}},
    {"behind the camera to the lower left is mirrored to the bottom border",
     {400, 300, -5},
     {0.5f, 0.5f},
     {640 + 320 * 240.0f / 660.0f, 40, 5}},
    {"straight behind goes to the bottom border's middle", {640, 360, -3}, {0.5f, 0.5f}, {640, 40, 3}},
    {"the camera's own position goes to the bottom border's middle", {NaN, NaN, NaN}, {0.5f, 0.5f}, {640, 40, 0}},
};

class RadarPositionTest : public ::testing::TestWithParam<Case> {};

TEST_P(RadarPositionTest, Radar_MarkPosition) {
    const Case& c = GetParam();
    HUDRadar radar;
    radar.SetScreenSize(1280, 720);
    HUDRadar::MarkShape shape;
    shape.HalfSize = engine::Vector2(40, 40);
    shape.Pivot = c.Pivot;
    const engine::Vector3 position = radar.GetScreenPosition(c.ScreenPoint, shape);
    EXPECT_NEAR(position.x, c.Expected.x, 0.01f) << c.Name;
    EXPECT_NEAR(position.y, c.Expected.y, 0.01f) << c.Name;
    EXPECT_NEAR(position.z, c.Expected.z, 0.01f) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, RadarPositionTest, ::testing::ValuesIn(CASES));

TEST(RadarTest, Radar_AMarkNearACornerIsPinnedOntoTheRoundedCorner) {
    HUDRadar radar;
    radar.SetScreenSize(1280, 720);
    HUDRadar::MarkShape shape;
    shape.HalfSize = engine::Vector2(40, 40);
    // Up and to the right at a slope of 1/3: the right border would take it at (600, 200) from the centre, which
    // lies outside the corner's circle of 360 px about (280, 0).
    const engine::Vector3 position = radar.GetScreenPosition(engine::Vector3(640 + 4360, 360 + 4360 / 3.0f, 10), shape);
    const engine::Vector2 corner(640 + 280, 360);
    EXPECT_NEAR(std::hypot(position.x - corner.x, position.y - corner.y), 360.0f, 0.01f);
    const float angle = std::atan2(200.0f, 320.0f);
    EXPECT_NEAR(position.x, corner.x + 360.0f * std::cos(angle), 0.01f);
    EXPECT_NEAR(position.y, corner.y + 360.0f * std::sin(angle), 0.01f);
    EXPECT_LT(position.x, 1240.0f) << "pulled in from the straight border";
}

TEST(RadarTest, Radar_TheScreenOffsetsShrinkTheAreaBothByShareOfTheWidth) {
    HUDRadar radar;
    radar.SetScreenOffset(engine::Vector2(0.1f, 0.1f));
    radar.SetScreenSize(2000, 1000);
    EXPECT_FLOAT_EQ(radar.ScreenArea().x, 1800.0f);
    EXPECT_FLOAT_EQ(radar.ScreenArea().y, 800.0f);
    EXPECT_FLOAT_EQ(radar.ScreenCenter().x, 900.0f);
    EXPECT_FLOAT_EQ(radar.ScreenCenter().y, 400.0f);
    EXPECT_FLOAT_EQ(radar.CornerRadius(), 800.0f / 1.8f);
}

} // namespace
