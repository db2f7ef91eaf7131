#pragma once
// The game's clocks. Frame time is scaled by the time scale (0 while paused, 1 while playing); unscaled time is
// what really passed. Scene time is scaled time since the current scene was loaded.

namespace engine {

class Time {
public:
    static float DeltaTime() { return s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float SmoothDeltaTime() { return s_SmoothDeltaTime; }
    static float FixedDeltaTime() { return FIXED_STEP; }
    static float SceneTime() { return float(s_SceneTime); }
    static float RealTime() { return float(s_RealTime); }
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0.0f ? 0.0f : scale; }
    static int TargetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps; }
    static unsigned FrameCount() { return s_FrameCount; }
    // True while the frame loop runs on a fixed frame time: then no outcome may depend on how fast the machine is,
    // so that the same input plays the same frames.
    static bool IsFrameTimeFixed() { return s_FrameTimeFixed; }
    static void SetFrameTimeFixed(bool fixed) { s_FrameTimeFixed = fixed; }

    static constexpr float FIXED_STEP = 0.02f;    // s of scaled time per physics step
    static constexpr float MAX_FRAME_TIME = 0.1f; // s; a longer frame (a hitch) counts as this much

    // Driven by the frame loop.
    static void BeginFrame(float unscaledDelta);
    static void RestartSceneTime() { s_SceneTime = 0.0; }
    static void Reset();

private:
    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline float s_SmoothDeltaTime = 0.0f;
    static inline double s_SceneTime = 0.0;
    static inline double s_RealTime = 0.0;
    static inline float s_TimeScale = 1.0f;
    static inline int s_TargetFrameRate = -1;
    static inline unsigned s_FrameCount = 0;
    static inline bool s_FrameTimeFixed = false;
};

} // namespace engine
