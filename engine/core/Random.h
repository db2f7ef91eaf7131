#pragma once
// The game's one shared random generator. The same seed gives the same draws on every machine, so a seeded run (tests,
// replays, --seed) plays out identically; unseeded, it is seeded from the system at the first draw.
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

namespace Random {
void Seed(uint32_t seed);
// [min, max): the upper bound is never drawn; min when max <= min.
int Range(int min, int max);
// [min, max], both bounds included; with the bounds reversed, a value between them.
float Range(float min, float max);
// [0, 1], both included.
float Value();
// A point of the unit ball (length <= 1), uniform over its volume.
glm::vec3 InsideUnitSphere();
} // namespace Random

} // namespace engine
