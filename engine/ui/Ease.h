#pragma once
// Easing curves of tweens: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; Back and Elastic overshoot).
#include <span>

#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class EEase {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

std::span<const EnumEntry> EnumTable(EEase);

namespace Ease {
float Evaluate(EEase ease, float t);
} // namespace Ease

} // namespace engine
