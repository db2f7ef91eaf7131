#pragma once
// One finger on the screen in this frame. A finger is listed every frame from the frame it went down (Began) until
// the frame after it went up, where it is listed once more as Ended (or Canceled when the game lost the focus).
#include "engine/core/Math.h"

namespace engine {

enum class ETouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;            // the lowest index that was free when the finger went down
    Vector2 Position{0.0f};      // px from the lower left corner of the screen (y up)
    Vector2 DeltaPosition{0.0f}; // px moved since the last frame
    ETouchPhase Phase = ETouchPhase::Began;
};

} // namespace engine
