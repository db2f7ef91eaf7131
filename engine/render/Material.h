#pragma once
// How a surface looks: colour, an optional picture, glow (emission), see-through (alpha) and shine. Materials are
// assets named "materials/<name>": the file materials/<name>.json when there is one, else the entry <name> of
// materials/palette.json, the game's shared palette. Both use the palette's keys:
//
//   { "color": "red" | "#d7443e" | [r, g, b, a], "alpha": 0..1, "emission": colour, "emission_strength": 0..4,
//     "shininess": 0..1, "texture": "sprites/Poster.png", "tiling": [u, v], "unlit": false, "double_sided": false,
//     "world_size": m }
//
// Colour names come from the palette's "colors". An unknown material, colour or picture gives the magenta
// fallback and one log line naming the file and the entry.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"

namespace engine {

class DataNode;

class Material : public Asset {
public:
    engine::Color Color{0.8f, 0.8f, 0.8f, 1.0f};    // a = alpha; below 1 draws see-through
    engine::Color Emission{0.0f, 0.0f, 0.0f, 1.0f}; // glow added on top of the light, strength already applied
    float Shininess = 0.2f;                         // 0..1, from matte to glossy
    const Sprite* Texture = nullptr;                // multiplies the colour; none: plain colour
    Vector2 Tiling{1.0f, 1.0f};                     // picture repeats across the mesh's texture coordinates
    // m of the world one repeat of the picture covers, laid on each face along the object's own axes so that a
    // long wall and a small crate show bricks of one size, lined up from wall to wall and riding along on a door
    // that swings; 0 (0..100): the mesh's texture coordinates and the tiling.
    float WorldSize = 0.0f;
    bool Unlit = false;       // shows its colour as it is (screens, signs), no light or shadow
    bool DoubleSided = false; // both faces drawn (leaves, flags, thin panels)

    bool IsTransparent() const { return Color.a < 0.999f; }
    bool IsFallback() const { return m_Fallback; }

    static std::unique_ptr<Material> LoadAsset(const std::string& path);
    // Reads one material record; `colors` is the palette's colour table (may be invalid). Errors name `place`.
    static std::unique_ptr<Material> FromData(const DataNode& record, const DataNode& colors, const std::string& place);
    // The magenta stand-in for anything that could not be loaded.
    static const Material& Fallback();
    // The plain light grey of a renderer without a material.
    static const Material& Default();

private:
    static std::unique_ptr<Material> NewFallback();
    bool m_Fallback = false;
};

} // namespace engine
