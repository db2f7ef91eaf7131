/*
 * Splits each frame's time into simulation, 3D and GUI, keeps the latest frames in a ring and
 * reports their percentiles, along with the timing of level loads. A frame runs through
 * BeginFrame, BeginDrawing, EndDrawing and EndFrame, with GUITimer objects adding their share
 * along the way. EndFrame stores the sample, and the next BeginFrame completes its frame time. All
 * of it lives in one static state without a lock, so the calls belong on one thread.
 */
#include "engine/core/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Sample {
    float FrameMs = 0.0f;
    float SimulationMs = 0.0f;
    float Render3DMs = 0.0f;
    float GuiMs = 0.0f;
    int DrawCalls = 0;
};

struct StatsState {
    std::array<Sample, FrameStats::RING_FRAMES> Ring;
    std::array<float, FrameStats::RING_FRAMES> Sorted; // scratch for the percentiles
    int Next = 0;                                      // where the next sample goes
    int Count = 0;                                     // samples in the ring
    double FrameStart = 0.0, DrawStart = 0.0, DrawEnd = 0.0;
    double GuiSeconds = 0.0;
    bool PreviousFrame = false; // the last sample's frame time still waits for this frame's start
    int ReportEvery = 0, SinceReport = 0;

    bool Loading = false;
    double LoadStart = 0.0;
    double WaitStart = 0.0;
    bool Waiting = false;
    LoadFigures Load, LastLoad;
};
StatsState& S() {
    static StatsState s;
    return s;
}

double Now() {
    // The steady clock does not jump when the system time is set. Its origin means nothing, so
    // only differences are used.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float Ms(double seconds) {
    return float(seconds * 1000.0);
}

// Nearest-rank percentiles of the latest `n` samples of one figure.
template <class Get> FigureSpread Spread(StatsState& s, int n, Get get) {
    FigureSpread spread;
    if (n <= 0) return spread;
    // Copies the latest n samples, oldest first. Adding RING_FRAMES keeps the index from going
    // negative: with Next at 2 and n at 5, it runs from RING_FRAMES - 3 round to 1.
    for (int i = 0; i < n; ++i)
        s.Sorted[size_t(i)] = get(s.Ring[size_t((s.Next - n + i + FrameStats::RING_FRAMES) % FrameStats::RING_FRAMES)]);
    // Each rank in turn put in its sorted place: the ranks rise, so each search starts past the one before.
    auto begin = s.Sorted.begin();
    auto end = begin + n;
    auto from = begin;
    auto rank = [&](double p) {
        // The rank counts from 1 and the index from 0: with 10 samples the median is the fifth
        // smallest, index 4, and both P95 and P99 land on index 9.
        auto at = begin + std::max(0, int(std::ceil(p * n)) - 1);
        std::nth_element(from, at, end);
        // Stays on the rank instead of moving past it, because the next percentile may fall on the
        // same one.
        from = at;
        return *at;
    };
    spread.Median = rank(0.5);
    spread.P95 = rank(0.95);
    spread.P99 = rank(0.99);
    // Everything before `from` is no larger than what follows, so the tail is enough to search.
    spread.Max = *std::max_element(from, end);
    return spread;
}

std::string Line(const char* name, const FigureSpread& f, const char* format) {
    char values[128];
    // The format has to take exactly four doubles. Formatting the values first lets times and
    // counts differ in precision while the names stay aligned.
    std::snprintf(values, sizeof(values), format, double(f.Median), double(f.P95), double(f.P99), double(f.Max));
    char line[160];
    std::snprintf(line, sizeof(line), "%-11s %s\n", name, values);
    return line;
}
} // namespace

void FrameStats::BeginFrame() {
    StatsState& s = S();
    double now = Now();
    // The last frame lasted until this one starts: its pacing and presenting belong to it.
    if (s.PreviousFrame) s.Ring[size_t((s.Next - 1 + RING_FRAMES) % RING_FRAMES)].FrameMs = Ms(now - s.FrameStart);
    s.FrameStart = now;
    // A frame that never draws then has zero drawing time and counts wholly as simulation.
    s.DrawStart = s.DrawEnd = s.FrameStart;
    s.GuiSeconds = 0.0;
}

void FrameStats::BeginDrawing() {
    S().DrawStart = Now();
}

void FrameStats::EndDrawing() {
    S().DrawEnd = Now();
}

void FrameStats::EndFrame(int drawCalls) {
    StatsState& s = S();
    double now = Now();
    double drawing = std::max(0.0, s.DrawEnd - s.DrawStart);
    // Capped so that the 3D share, which is the rest of the drawing time, cannot go below zero.
    double gui = std::min(s.GuiSeconds, drawing);
    Sample& sample = s.Ring[size_t(s.Next)];
    // Provisional, until the next BeginFrame writes the full length.
    sample.FrameMs = Ms(now - s.FrameStart);
    // Simulation is whatever lies outside drawing. With drawing from 4 to 10 ms, 2 ms of GUI and
    // the end at 11 ms, it gets 4 + 1 = 5 ms, 3D 4 ms and GUI 2 ms.
    sample.SimulationMs = Ms(std::max(0.0, s.DrawStart - s.FrameStart) + std::max(0.0, now - s.DrawEnd));
    sample.Render3DMs = Ms(drawing - gui);
    sample.GuiMs = Ms(gui);
    sample.DrawCalls = drawCalls;
    s.Next = (s.Next + 1) % RING_FRAMES;
    s.Count = std::min(s.Count + 1, RING_FRAMES);
    s.PreviousFrame = true;
    if (s.Loading) ++s.Load.Frames;
    if (s.ReportEvery > 0 && ++s.SinceReport >= s.ReportEvery) {
        s.SinceReport = 0;
        // The sample is already in the ring, so the report includes this frame. The time spent
        // logging falls before the next BeginFrame and is charged to this frame too.
        LogReport(s.ReportEvery);
    }
}

void FrameStats::LogReport(int frames) {
    std::string report = Report(frames);
    size_t start = 0;
    for (size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
        Log::Info("stats: " + report.substr(start, end - start));
        start = end + 1;
    }
    // The report does not end in a newline, so its last line is still left after the loop.
    Log::Info("stats: " + report.substr(start));
}

void FrameStats::Interrupt() {
    // The last sample keeps its provisional time, so a gap before the next frame is not counted as
    // a long frame.
    S().PreviousFrame = false;
}

void FrameStats::AddGUITime(double seconds) {
    S().GuiSeconds += seconds;
}

void FrameStats::BeginLoad() {
    StatsState& s = S();
    s.Loading = true;
    s.Waiting = false;
    s.LoadStart = Now();
    // Starting again discards an unfinished load, while LastLoad keeps the last completed one
    // until EndLoad.
    s.Load = LoadFigures{};
}

void FrameStats::BeginFixedWait() {
    StatsState& s = S();
    if (!s.Loading) return;
    s.Waiting = true;
    s.WaitStart = Now();
}

void FrameStats::EndFixedWait() {
    StatsState& s = S();
    if (!s.Loading || !s.Waiting) return;
    s.Waiting = false;
    // Added up, as one load may wait several times.
    s.Load.FixedWaitSeconds += Now() - s.WaitStart;
}

void FrameStats::EndLoad() {
    StatsState& s = S();
    if (!s.Loading) return;
    // Closes a wait that is still open, so its time counts as waiting and not as loading; without
    // one it does nothing.
    EndFixedWait();
    s.Loading = false;
    s.Load.Seconds = Now() - s.LoadStart;
    s.Load.Measured = true;
    s.LastLoad = s.Load;
}

const LoadFigures& FrameStats::LastLoad() {
    return S().LastLoad;
}

FrameFigures FrameStats::Figures(int frames) {
    StatsState& s = S();
    // Zero or less means every sample held, and a larger request is cut to what the ring has.
    int n = frames > 0 ? std::min(frames, s.Count) : s.Count;
    FrameFigures f;
    f.Frames = n;
    // Each figure is ranked by itself, so the medians of the parts need not add up to the median
    // frame.
    f.Frame = Spread(s, n, [](const Sample& x) { return x.FrameMs; });
    f.Simulation = Spread(s, n, [](const Sample& x) { return x.SimulationMs; });
    f.Render3D = Spread(s, n, [](const Sample& x) { return x.Render3DMs; });
    f.GUI = Spread(s, n, [](const Sample& x) { return x.GuiMs; });
    f.DrawCalls = Spread(s, n, [](const Sample& x) { return float(x.DrawCalls); });
    return f;
}

long FrameStats::PeakResidentKB() {
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes; a failed call reads as 0.
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

std::string FrameStats::Report(int frames) {
    FrameFigures f = Figures(frames);
    char line[160];
    std::snprintf(line, sizeof(line), "%d frames, ms: median / 95%% / 99%% / max\n", f.Frames);
    std::string report = line;
    const char* ms = "%7.3f / %7.3f / %7.3f / %7.3f";
    report += Line("frame", f.Frame, ms);
    report += Line("simulation", f.Simulation, ms);
    report += Line("3D", f.Render3D, ms);
    report += Line("GUI", f.GUI, ms);
    report += Line("draw calls", f.DrawCalls, "%7.0f / %7.0f / %7.0f / %7.0f");
    const LoadFigures& load = LastLoad();
    if (load.Measured) {
        std::snprintf(line, sizeof(line), "level load %.3f s in %d frames: %.3f s fixed waits, %.3f s loading\n",
                      load.Seconds, load.Frames, load.FixedWaitSeconds, load.Seconds - load.FixedWaitSeconds);
    } else {
        std::snprintf(line, sizeof(line), "level load: none measured\n");
    }
    report += line;
    std::snprintf(line, sizeof(line), "peak memory %.1f MB", double(PeakResidentKB()) / 1024.0);
    report += line;
    return report;
}

void FrameStats::SetReportEvery(int frames) {
    // Zero turns the regular report off, and a negative count is treated as zero.
    S().ReportEvery = std::max(0, frames);
    S().SinceReport = 0;
}

void FrameStats::Reset() {
    StatsState& s = S();
    // The old samples stay in the ring but are out of reach with Count at 0. The reporting
    // interval is kept.
    s.Next = s.Count = 0;
    s.PreviousFrame = false;
    s.Loading = s.Waiting = false;
    s.Load = s.LastLoad = LoadFigures{};
    s.SinceReport = 0;
}

GUITimer::GUITimer() : m_Start(Now()) {}

GUITimer::~GUITimer() {
    // Time is added when the scope ends. Timers should not be nested, since the inner span would
    // count twice.
    FrameStats::AddGUITime(Now() - m_Start);
}

} // namespace engine
