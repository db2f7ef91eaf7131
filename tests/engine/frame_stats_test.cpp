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
