/*
 * Maps a tween's progress to an eased value with a closed formula for each curve. Evaluate clamps
 * the input and settles both ends first, then picks the formula by curve. The three bounce curves
 * share one helper, mirrored or run at half height. Nothing is kept between calls, so they can
 * come in any order.
 */
#include "engine/ui/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::span<const EnumEntry> EnumTable(EEase) {
    // The numbers follow the declaration order of EEase, so a curve inserted there shifts the
    // numbers needed here.
    static const EnumEntry table[] = {
        {"Linear", 0},      {"InSine", 1},        {"OutSine", 2},     {"InOutSine", 3},  {"InQuad", 4},
        {"OutQuad", 5},     {"InOutQuad", 6},     {"InCubic", 7},     {"OutCubic", 8},   {"InOutCubic", 9},
        {"InQuart", 10},    {"OutQuart", 11},     {"InOutQuart", 12}, {"InExpo", 13},    {"OutExpo", 14},
        {"InOutExpo", 15},  {"InBack", 16},       {"OutBack", 17},    {"InOutBack", 18}, {"InElastic", 19},
        {"OutElastic", 20}, {"InOutElastic", 21}, {"InBounce", 22},   {"OutBounce", 23}, {"InOutBounce", 24},
    };
    return table;
}

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;

// Four parabolas joined where they reach 1. The second runs from t = 1/2.75 to 2/2.75 with its low
// point of 0.75 at 1.5/2.75; half a step to either side adds 7.5625 x (0.5/2.75)^2 = 0.25.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
} // namespace

float Ease::Evaluate(EEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001.
    if (t <= 0.0f || t >= 1.0f) return t;
    switch (ease) {
    case EEase::Linear:
        return t;
    case EEase::InSine:
        return 1.0f - std::cos(t * PI * 0.5f);
    case EEase::OutSine:
        return std::sin(t * PI * 0.5f);
    case EEase::InOutSine:
        return -(std::cos(PI * t) - 1.0f) * 0.5f;
    case EEase::InQuad:
        return t * t;
    case EEase::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case EEase::InOutQuad:
        // The second half mirrors the first about (0.5, 0.5): 0.25 gives 0.125 and 0.75 gives
        // 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case EEase::InCubic:
        return t * t * t;
    case EEase::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case EEase::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case EEase::InQuart:
        return t * t * t * t;
    case EEase::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case EEase::InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    case EEase::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case EEase::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case EEase::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case EEase::InBack:
        // Dips below 0 before rising: t = 0.5 gives about -0.088.
        return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case EEase::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
    }
    case EEase::InOutBack: {
        float c = BACK * 1.525f;
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) * 0.5f;
    }
    case EEase::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
    case EEase::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    case EEase::InOutElastic: {
        float c = 2.0f * PI / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
    }
    case EEase::InBounce:
        // The bounce played backwards and upside down.
        return 1.0f - OutBounce(1.0f - t);
    case EEase::OutBounce:
        return OutBounce(t);
    case EEase::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached for a number that is no enumerator; it then eases linearly.
    return t;
}

} // namespace engine
