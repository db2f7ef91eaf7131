/*
 * Evaluates one track at a moment in time, holding the end values outside the keys and otherwise
 * stepping, blending or easing between two neighbours.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationTrack::Sample(float time) const {
    if (Keys.empty()) return Vector4(0.0f);
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    auto next =
        std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const AnimationKey& key) { return t < key.Time; });
    // The early returns above guarantee that next is neither the first key nor the end.
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (Interpolation == EInterpolation::Step || Property == ETrackProperty::Active) return a.Value;
    float span = b.Time - a.Time;
    float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
    // Eases both ends: 0.25 becomes 0.0625 * 2.5 = 0.15625.
    if (Interpolation == EInterpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    return a.Value + (b.Value - a.Value) * t;
}

} // namespace engine
