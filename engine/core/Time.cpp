/*
 * Advances the clocks once per frame, clamping the frame time before scaling it.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    // At a time scale of 0.5, a 0.3 s frame counts as 0.1 s unscaled and 0.05 s scaled.
    s_UnscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, MAX_FRAME_TIME);
    s_DeltaTime = s_UnscaledDeltaTime * s_TimeScale;
    // A running average that follows changes within a few frames.
    s_SmoothDeltaTime = s_FrameCount == 0 ? s_DeltaTime : s_SmoothDeltaTime + (s_DeltaTime - s_SmoothDeltaTime) * 0.2f;
    s_SceneTime += s_DeltaTime;
    s_RealTime += s_UnscaledDeltaTime;
    ++s_FrameCount;
}

void Time::Reset() {
    s_DeltaTime = s_UnscaledDeltaTime = s_SmoothDeltaTime = 0.0f;
    s_SceneTime = s_RealTime = 0.0;
    s_TimeScale = 1.0f;
    s_FrameCount = 0;
}

} // namespace engine
