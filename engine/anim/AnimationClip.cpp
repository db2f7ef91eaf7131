#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (interpolation == EInterpolation::Step || property == ETrackProperty::Active) return a.value;
    float span = b.time - a.time;
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (interpolation == EInterpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    return a.value + (b.value - a.value) * t;
}

} // namespace engine
