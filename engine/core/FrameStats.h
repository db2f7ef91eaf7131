#pragma once
// The game's built-in measurement: where each frame's time goes (simulation, 3D rendering, GUI), the draw calls of
// each frame, the last level load and the peak resident memory. Samples go into a fixed ring of the latest frames,
// so measuring allocates nothing; only a report does.
#include <string>

namespace engine {

// How a figure spread over the measured frames.
struct FigureSpread {
    float Median = 0.0f;
    float P95 = 0.0f; // 95th percentile
    float P99 = 0.0f; // 99th percentile
    float Max = 0.0f;
};

// What the measured frames cost.
struct FrameFigures {
    int Frames = 0;          // frames measured: the latest ones, up to FrameStats::RING_FRAMES
    FigureSpread Frame;      // ms from one frame's start to the next one's (pacing included)
    FigureSpread Simulation; // ms: input, physics, updates, tasks, navigation, animation, audio
    FigureSpread Render3D;   // ms: drawing the cameras' views and the world overlays
    FigureSpread GUI;        // ms: laying out and drawing the canvases
    FigureSpread DrawCalls;  // per frame, the GUI's included
};

// The last level load, from the loading screen's start to the first running frame.
struct LoadFigures {
    bool Measured = false;
    double Seconds = 0.0;          // real time in all
    double FixedWaitSeconds = 0.0; // real time spent in the load's fixed pauses (part of Seconds)
    int Frames = 0;
};

class FrameStats {
public:
    static constexpr int RING_FRAMES = 4096; // the latest frames a report covers (about a minute at 60 fps)

    // Driven by the frame loop, in this order each frame.
    static void BeginFrame();
    static void BeginDrawing();
    static void EndDrawing();
    static void EndFrame(int drawCalls);
    // The frame loop stood still (the game in the background): that gap is no frame's time.
    static void Interrupt();
    // The GUI's share of the drawing, timed by a GUITimer around the canvases' work.
    static void AddGUITime(double seconds);

    // A level load: begun by whoever starts it, ended by the first frame the game runs (no-op without a load begun).
    // The fixed pauses within it are marked so that the report shows them apart from the loading work.
    static void BeginLoad();
    static void BeginFixedWait();
    static void EndFixedWait();
    static void EndLoad();
    static const LoadFigures& LastLoad();

    // Over the latest `frames` frames (0: every frame in the ring).
    static FrameFigures Figures(int frames = 0);
    static long PeakResidentKB();
    // The figures as lines of text, the same for the log and the HUD.
    static std::string Report(int frames = 0);
    // Writes the report to the log, one "stats: " line per figure.
    static void LogReport(int frames = 0);
    // Logs the report every `frames` frames (0: never).
    static void SetReportEvery(int frames);
    static void Reset();
};

// Times the GUI's work while it lives.
class GUITimer {
public:
    GUITimer();
    ~GUITimer();
    GUITimer(const GUITimer&) = delete;
    GUITimer& operator=(const GUITimer&) = delete;

private:
    double m_Start; // s on the measuring clock
};

} // namespace engine
