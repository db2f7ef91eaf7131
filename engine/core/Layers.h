#pragma once
// The 32 physics layers of the game, by number and name. A layer mask has bit n set for layer n.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

constexpr int LAYER_COUNT = 32;

namespace Layers {
// Name of a layer (empty for an unnamed one), and the layer of a name (-1 when unknown).
std::string_view Name(int layer);
int FromName(std::string_view name);
// Mask of the named layers; an unknown name adds no bit.
uint32_t Mask(std::initializer_list<std::string_view> names);
constexpr uint32_t ALL = 0xFFFFFFFFu;
} // namespace Layers

} // namespace engine
