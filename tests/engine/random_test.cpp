/*
 * Checks the engine's random functions by drawing many values from fixed seeds and testing their
 * bounds, their spread and their repeatability. The generator is shared state behind free
 * functions, so each test calls Seed before it draws; the outcome then does not depend on which
 * tests ran earlier. Integer and float ranges follow different rules for the upper bound and for
 * reversed bounds, and the two tables record both.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <glm/geometric.hpp>
#include <set>
#include <vector>

namespace Random = engine::Random;

namespace {

// Large enough for small ranges to be covered fully and for the averages to settle within the
// tolerances below.
constexpr int DRAWS = 2000;

struct IntCase {
    const char* name;
    int min, max;
    int lowest, highest; // every draw must lie here
    bool coversAll;      // and, for small ranges, every value in it shows up
};

// The upper bound is left out, so Range(0, 3) gives 0, 1 or 2. When no value lies between the
// bounds, as with (3, 3) or (5, 1), the first argument comes back.
TEST(Random, Random_IntRangeExcludesTheUpperBound) {
    const IntCase cases[] = {
        {"one value", 1, 2, 1, 1, true},       {"three values", 0, 3, 0, 2, true},
        {"negative", -5, -2, -5, -3, true},    {"equal bounds", 3, 3, 3, 3, true},
        {"reversed bounds", 5, 1, 5, 5, true}, {"whole int range", INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1, false},
    };
    Random::Seed(1234);
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> seen;
        for (int i = 0; i < DRAWS; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.lowest);
            ASSERT_LE(value, c.highest);
            seen.insert(value);
        }
        if (c.coversAll) {
            // For -5 to -2 the allowed values are -5 to -3, so -3 + 5 + 1 = 3 different ones must
            // turn up. The whole int range skips this sum, which would overflow an int.
            EXPECT_EQ(seen.size(), size_t(c.highest - c.lowest + 1));
        } else {
            EXPECT_GT(seen.size(), size_t(DRAWS / 2));
        }
    }
}

struct FloatCase {
    const char* name;
    float min, max;
    float lowest, highest;
};

// Unlike the integer version, reversed bounds are swapped in effect: (5, 1) draws between 1 and 5.
TEST(Random, Random_FloatRangeIncludesBothBounds) {
    const FloatCase cases[] = {
        {"unit", 0.0f, 1.0f, 0.0f, 1.0f},
        {"seconds", 2.0f, 5.0f, 2.0f, 5.0f},
        {"around zero", -1.0f, 1.0f, -1.0f, 1.0f},
        {"tiny span", 0.1f, 0.1000001f, 0.1f, 0.1000001f},
        {"equal bounds", 3.5f, 3.5f, 3.5f, 3.5f},
        {"reversed bounds", 5.0f, 1.0f, 1.0f, 5.0f},
        {"widest", -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
         -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
    };
    Random::Seed(99);
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at the opposite end, so the first draw replaces them.
        float smallest = c.highest, largest = c.lowest;
        for (int i = 0; i < DRAWS; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.lowest);
            ASSERT_LE(value, c.highest);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // The draws spread over the range rather than sticking to one end.
        const float span = c.highest - c.lowest;
        // From 2 to 5 the span is 3, so some draw must be at most 2.03 and another at least 4.97.
        // In the tiny span, 1 % is less than the gap between neighbouring floats, so both bounds
        // themselves must be drawn.
        EXPECT_LE(smallest - c.lowest, span * 0.01f);
        EXPECT_LE(c.highest - largest, span * 0.01f);
    }
}

TEST(Random, Random_ValueStaysWithinZeroAndOne) {
    Random::Seed(7);
    double sum = 0.0;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / DRAWS, 0.5, 0.05);
}

TEST(Random, Random_TheSameSeedGivesTheSameDraws) {
    // Mixes the kinds of draw in one sequence, so a function that kept its own unseeded state
    // would break the comparison.
    const auto draws = [](uint32_t seed) {
        Random::Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(float(Random::Range(0, 1000)));
            out.push_back(Random::Range(-3.0f, 3.0f));
            out.push_back(Random::Value());
            const glm::vec3 p = Random::InsideUnitSphere();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    const std::vector<float> first = draws(42);
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
}

TEST(Random, Random_InsideUnitSphereFillsTheBall) {
    Random::Seed(5);
    int inInnerHalf = 0;
    glm::vec3 mean(0.0f);
    for (int i = 0; i < DRAWS; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f);
        if (glm::length(p) <= 0.5f) ++inInnerHalf;
        mean += p / float(DRAWS);
    }
    // Uniform over the volume: an eighth of the points lie within half the radius, and the centre of mass is the
    // centre.
    EXPECT_NEAR(double(inInnerHalf) / DRAWS, 0.125, 0.03);
    EXPECT_LT(glm::length(mean), 0.06f);
}

} // namespace
