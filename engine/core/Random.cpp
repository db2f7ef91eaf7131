#include "engine/core/Random.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <random>

namespace engine {

namespace {

// The distributions of the standard library differ between implementations, so draws are mapped from the raw
// 32-bit output by hand. Main thread only, like all game code.
struct Generator {
    std::mt19937 Engine;
    bool Seeded = false;
};

Generator& State() {
    static Generator generator;
    return generator;
}

uint32_t Next() {
    Generator& g = State();
    if (!g.Seeded) {
        g.Engine.seed(std::random_device{}());
        g.Seeded = true;
    }
    return static_cast<uint32_t>(g.Engine());
}

// Uniform on [0, span) without modulo bias (multiply-shift with rejection of the uneven low part).
uint32_t Below(uint32_t span) {
    uint64_t product = uint64_t(Next()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t(Next()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

} // namespace

void Random::Seed(uint32_t seed) {
    Generator& g = State();
    g.Engine.seed(seed);
    g.Seeded = true;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(int64_t(max) - int64_t(min));
    return static_cast<int>(int64_t(min) + Below(span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable, in equal steps.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    if (t >= 1.0f) return max;
    // In double so that a wide range cannot overflow; clamped so rounding never leaves the range.
    const double value = double(min) + double(t) * (double(max) - double(min));
    return static_cast<float>(std::clamp(value, double(std::min(min, max)), double(std::max(min, max))));
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) return point;
    }
}

} // namespace engine
