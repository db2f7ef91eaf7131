/*
 * Translates between layer numbers and names through one table, and builds bit masks from names by
 * way of the same lookup.
 */
#include "engine/core/Layers.h"

namespace engine {

namespace {
// The position in the table is the layer number, so moving an entry changes its mask bit.
constexpr std::string_view LAYER_NAMES[LAYER_COUNT] = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "Enemy",
    "Player",
    "Interaction",
    "Pickup",
    "Decoy",
    "PostProcessing",
    "Weapon",
    "Breakable",
    "Fragment",
    "FPV",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};
} // namespace

std::string_view Layers::Name(int layer) {
    return layer >= 0 && layer < LAYER_COUNT ? LAYER_NAMES[layer] : std::string_view();
}

int Layers::FromName(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (LAYER_NAMES[i] == name) return i;
    }
    return -1;
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = FromName(name);
        // The test keeps -1 out of the shift, where it would be undefined; Water and UI, layers 4
        // and 5, give 0x30.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

} // namespace engine
