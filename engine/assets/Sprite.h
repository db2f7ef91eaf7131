#pragma once
// A picture loaded from a PNG asset (icons, textures, GUI images): its size and its RGBA pixels, top row first.
// The renderer uploads it to the GPU when it is first drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite : public Asset {
public:
    // The largest side the renderer uploads as a texture: every phone GPU the game runs on takes it, and a picture
    // that claims more is a damaged file.
    static constexpr int MAX_SIZE = 4096; // px

    int Width = 0;               // px
    int Height = 0;              // px
    std::vector<uint8_t> Pixels; // width * height * 4 bytes, RGBA
    Vector2 Pivot{0.5f, 0.5f};   // 0..1 of the size

    static std::unique_ptr<Sprite> LoadAsset(const std::string& path);
    // Decodes PNG bytes; none with `error` set when they are damaged, not a PNG file or larger than a texture may
    // be.
    static std::unique_ptr<Sprite> Decode(const std::string& bytes, std::string& error);
    Color PixelAt(int x, int y) const; // top-left origin; transparent black outside
};

// A font file (TrueType); the text renderer makes glyphs from its bytes.
class Font : public Asset {
public:
    std::string Bytes;
    static std::unique_ptr<Font> LoadAsset(const std::string& path);
};

} // namespace engine
