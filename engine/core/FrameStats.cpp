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
    float frameMs = 0.0f;
    float simulationMs = 0.0f;
    float render3DMs = 0.0f;
    float guiMs = 0.0f;
    int drawCalls = 0;
};

struct StatsState {
    std::array<Sample, FrameStats::RING_FRAMES> ring;
    std::array<float, FrameStats::RING_FRAMES> sorted; // scratch for the percentiles
    int next = 0;                                      // where the next sample goes
    int count = 0;                                     // samples in the ring
    double frameStart = 0.0, drawStart = 0.0, drawEnd = 0.0;
    double guiSeconds = 0.0;
    bool previousFrame = false; // the last sample's frame time still waits for this frame's start
    int reportEvery = 0, sinceReport = 0;

    bool loading = false;
    double loadStart = 0.0;
    double waitStart = 0.0;
    bool waiting = false;
    LoadFigures load, lastLoad;
};
StatsState& S() {
    static StatsState s;
    return s;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float Ms(double seconds) {
    return float(seconds * 1000.0);
}

// Nearest-rank percentiles of the latest `n` samples of one figure.
template <class Get> FigureSpread Spread(StatsState& s, int n, Get get) {
    FigureSpread spread;
    if (n <= 0) return spread;
    for (int i = 0; i < n; ++i)
        s.sorted[size_t(i)] = get(s.ring[size_t((s.next - n + i + FrameStats::RING_FRAMES) % FrameStats::RING_FRAMES)]);
    std::sort(s.sorted.begin(), s.sorted.begin() + n);
    auto rank = [&](double p) { return s.sorted[size_t(std::max(0, int(std::ceil(p * n)) - 1))]; };
    spread.Median = rank(0.5);
    spread.P95 = rank(0.95);
    spread.P99 = rank(0.99);
    spread.Max = s.sorted[size_t(n - 1)];
    return spread;
}

std::string Line(const char* name, const FigureSpread& f, const char* format) {
    char values[128];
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
    if (s.previousFrame) s.ring[size_t((s.next - 1 + RING_FRAMES) % RING_FRAMES)].frameMs = Ms(now - s.frameStart);
    s.frameStart = now;
    s.drawStart = s.drawEnd = s.frameStart;
    s.guiSeconds = 0.0;
}

void FrameStats::BeginDrawing() {
    S().drawStart = Now();
}

void FrameStats::EndDrawing() {
    S().drawEnd = Now();
}

void FrameStats::EndFrame(int drawCalls) {
    StatsState& s = S();
    double now = Now();
    double drawing = std::max(0.0, s.drawEnd - s.drawStart);
    double gui = std::min(s.guiSeconds, drawing);
    Sample& sample = s.ring[size_t(s.next)];
    sample.frameMs = Ms(now - s.frameStart);
    sample.simulationMs = Ms(std::max(0.0, s.drawStart - s.frameStart) + std::max(0.0, now - s.drawEnd));
    sample.render3DMs = Ms(drawing - gui);
    sample.guiMs = Ms(gui);
    sample.drawCalls = drawCalls;
    s.next = (s.next + 1) % RING_FRAMES;
    s.count = std::min(s.count + 1, RING_FRAMES);
    s.previousFrame = true;
    if (s.loading) ++s.load.Frames;
    if (s.reportEvery > 0 && ++s.sinceReport >= s.reportEvery) {
        s.sinceReport = 0;
        LogReport(s.reportEvery);
    }
}

void FrameStats::LogReport(int frames) {
    std::string report = Report(frames);
    size_t start = 0;
    for (size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
        Log::Info("stats: " + report.substr(start, end - start));
        start = end + 1;
    }
    Log::Info("stats: " + report.substr(start));
}

void FrameStats::Interrupt() {
    S().previousFrame = false;
}

void FrameStats::AddGUITime(double seconds) {
    S().guiSeconds += seconds;
}

void FrameStats::BeginLoad() {
    StatsState& s = S();
    s.loading = true;
    s.waiting = false;
    s.loadStart = Now();
    s.load = LoadFigures{};
}

void FrameStats::BeginFixedWait() {
    StatsState& s = S();
    if (!s.loading) return;
    s.waiting = true;
    s.waitStart = Now();
}

void FrameStats::EndFixedWait() {
    StatsState& s = S();
    if (!s.loading || !s.waiting) return;
    s.waiting = false;
    s.load.FixedWaitSeconds += Now() - s.waitStart;
}

void FrameStats::EndLoad() {
    StatsState& s = S();
    if (!s.loading) return;
    EndFixedWait();
    s.loading = false;
    s.load.Seconds = Now() - s.loadStart;
    s.load.Measured = true;
    s.lastLoad = s.load;
}

const LoadFigures& FrameStats::LastLoad() {
    return S().lastLoad;
}

FrameFigures FrameStats::Figures(int frames) {
    StatsState& s = S();
    int n = frames > 0 ? std::min(frames, s.count) : s.count;
    FrameFigures f;
    f.Frames = n;
    f.Frame = Spread(s, n, [](const Sample& x) { return x.frameMs; });
    f.Simulation = Spread(s, n, [](const Sample& x) { return x.simulationMs; });
    f.Render3D = Spread(s, n, [](const Sample& x) { return x.render3DMs; });
    f.GUI = Spread(s, n, [](const Sample& x) { return x.guiMs; });
    f.DrawCalls = Spread(s, n, [](const Sample& x) { return float(x.drawCalls); });
    return f;
}

long FrameStats::PeakResidentKB() {
    rusage usage{};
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
    S().reportEvery = std::max(0, frames);
    S().sinceReport = 0;
}

void FrameStats::Reset() {
    StatsState& s = S();
    s.next = s.count = 0;
    s.previousFrame = false;
    s.loading = s.waiting = false;
    s.load = s.lastLoad = LoadFigures{};
    s.sinceReport = 0;
}

GUITimer::GUITimer() : m_Start(Now()) {}

GUITimer::~GUITimer() {
    FrameStats::AddGUITime(Now() - m_Start);
}

} // namespace engine
