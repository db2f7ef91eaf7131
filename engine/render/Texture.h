#pragma once
// A picture on the GPU: the pixels of a sprite, or a canvas the GUI fills itself (a glyph atlas). Texture
// coordinates put (0, 0) at the picture's bottom-left corner and (1, 1) at its top-right. Textures exist only
// with a GL context: without one `Create` gives none.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Sprite;

enum class ETextureFormat {
    RGBA8, // colour and alpha, 4 bytes a pixel
    Alpha8 // coverage only, 1 byte a pixel: drawn as white with that alpha (glyphs, masks)
};

class Texture {
public:
    // An empty (transparent) texture, none above Sprite::MAX_SIZE a side; `smooth` filters between pixels, else
    // shows them sharp.
    static std::unique_ptr<Texture> Create(int width, int height, ETextureFormat format, bool smooth = true);
    // A sprite's pixels, with mipmaps for surfaces seen at a distance.
    static std::unique_ptr<Texture> FromSprite(const Sprite& sprite);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of pixels: (x, y) is its top-left corner counted from the picture's top-left, rows
    // run top first, as in a sprite. Rectangles outside the texture are clipped.
    void Update(int x, int y, int width, int height, const uint8_t* pixels);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    ETextureFormat Format() const { return m_Format; }
    unsigned Id() const { return m_Id; }

private:
    Texture() = default;
    unsigned m_Id = 0;
    int m_Width = 0;
    int m_Height = 0;
    ETextureFormat m_Format = ETextureFormat::RGBA8;
    std::vector<uint8_t> m_Flip; // rows turned bottom-up for GL, kept for the next update
};

} // namespace engine
