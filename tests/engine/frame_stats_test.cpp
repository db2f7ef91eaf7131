// The built-in measurement over real headless frames: the ring of the latest frames and the level load's figures.
#include <gtest/gtest.h>

#include "engine/core/FrameStats.h"
#include "support/WorldFixture.h"

namespace {

class FrameStatsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::FrameStats::Reset();
    }
    void TearDown() override {
        engine::FrameStats::Reset();
        WorldTest::TearDown();
    }
};

void ExpectOrdered(const engine::FigureSpread& f) {
    EXPECT_GE(f.Median, 0.0f);
    EXPECT_LE(f.Median, f.P95);
    EXPECT_LE(f.P95, f.P99);
    EXPECT_LE(f.P99, f.Max);
}

// Nearest-rank figures of frames drawn with 1 to 200 draw calls in a scrambled order.
TEST_F(FrameStatsTest, SpreadsAreTheNearestRanksOfTheLatestFrames) {
    for (int i = 0; i < 200; ++i) {
        engine::FrameStats::BeginFrame();
        engine::FrameStats::EndFrame(1 + (i * 73) % 200); // 73 and 200 share no factor: each count once
    }
    struct Case {
        int Frames;
        float Median, P95, P99, Max;
    };
    for (const Case& c : {Case{200, 100, 190, 198, 200}, Case{20, 106, 182, 198, 198}, Case{7, 109, 182, 182, 182},
                          Case{1, 128, 128, 128, 128}}) {
        engine::FigureSpread f = engine::FrameStats::Figures(c.Frames).DrawCalls;
        EXPECT_EQ(f.Median, c.Median) << c.Frames << " frames";
        EXPECT_EQ(f.P95, c.P95) << c.Frames << " frames";
        EXPECT_EQ(f.P99, c.P99) << c.Frames << " frames";
        EXPECT_EQ(f.Max, c.Max) << c.Frames << " frames";
    }
}

TEST_F(FrameStatsTest, FiguresCoverTheLatestFramesUpToTheRing) {
    Step(10);
    engine::FrameFigures ten = engine::FrameStats::Figures();
    EXPECT_EQ(ten.Frames, 10);
    EXPECT_EQ(engine::FrameStats::Figures(4).Frames, 4);
    for (const engine::FigureSpread* f : {&ten.Frame, &ten.Simulation, &ten.Render3D, &ten.GUI, &ten.DrawCalls})
        ExpectOrdered(*f);
    EXPECT_GT(ten.Frame.Max, 0.0f);
    EXPECT_EQ(ten.DrawCalls.Max, 0.0f) << "headless nothing is drawn";

    Step(engine::FrameStats::RING_FRAMES);
    EXPECT_EQ(engine::FrameStats::Figures().Frames, engine::FrameStats::RING_FRAMES);
    EXPECT_GT(engine::FrameStats::PeakResidentKB(), 0);
}

TEST_F(FrameStatsTest, LoadCountsItsFramesAndShowsTheFixedWaitsApart) {
    engine::FrameStats::EndLoad(); // no load begun: nothing measured
    EXPECT_FALSE(engine::FrameStats::LastLoad().Measured);

    engine::FrameStats::BeginLoad();
    Step(3);
    engine::FrameStats::BeginFixedWait();
    Step(2);
    engine::FrameStats::EndFixedWait();
    Step(1);
    engine::FrameStats::EndLoad();
    engine::LoadFigures load = engine::FrameStats::LastLoad();
    EXPECT_TRUE(load.Measured);
    EXPECT_EQ(load.Frames, 6);
    EXPECT_GT(load.FixedWaitSeconds, 0.0);
    EXPECT_LT(load.FixedWaitSeconds, load.Seconds);

    // A load that never reaches a running frame (back to the menu) leaves the level's figures as they were.
    engine::FrameStats::BeginLoad();
    Step(2);
    EXPECT_EQ(engine::FrameStats::LastLoad().Frames, 6);
    EXPECT_NE(engine::FrameStats::Report().find("level load"), std::string::npos);
}

} // namespace
