/*
 * Keeps one picture in a GL texture and turns the engine's top-first rows into GL's bottom-first
 * ones. Create makes zeroed storage of a fixed size and format; FromSprite builds on it, fills it
 * through Update and then adds mipmaps. A successful call leaves the texture bound to
 * GL_TEXTURE_2D, which FromSprite relies on for its last parameter calls.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Anything but RGBA8 counts as one byte, so a new format needs a case here and in both uploads.
int BytesPerPixel(ETextureFormat format) {
    return format == ETextureFormat::RGBA8 ? 4 : 1;
}
} // namespace

std::unique_ptr<Texture> Texture::Create(int width, int height, ETextureFormat format, bool smooth) {
    if (!Renderer::Instance() || width <= 0 || height <= 0 || width > Sprite::MAX_SIZE || height > Sprite::MAX_SIZE)
        return nullptr;
    std::unique_ptr<Texture> t(new Texture());
    t->m_Width = width;
    t->m_Height = height;
    t->m_Format = format;
    glGenTextures(1, &t->m_Id);
    glBindTexture(GL_TEXTURE_2D, t->m_Id);
    // Storage made without data has undefined contents; the zeroes make it start transparent.
    std::vector<uint8_t> clear(size_t(width) * size_t(height) * size_t(BytesPerPixel(format)), 0);
    // GL expects rows padded to 4 bytes by default: an Alpha8 picture 5 wide would be read 8 bytes
    // a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == ETextureFormat::RGBA8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
        // Sampled as white with the coverage as alpha, so the same quad program draws text.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    // GL's default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and sample black.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

std::unique_ptr<Texture> Texture::FromSprite(const Sprite& sprite) {
    if (sprite.Width <= 0 || sprite.Height <= 0 ||
        sprite.Pixels.size() < size_t(sprite.Width) * size_t(sprite.Height) * 4)
        return nullptr;
    std::unique_ptr<Texture> t = Create(sprite.Width, sprite.Height, ETextureFormat::RGBA8, true);
    if (!t) return nullptr;
    t->Update(0, 0, sprite.Width, sprite.Height, sprite.Pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Builds the smaller levels from level 0, so it has to follow the upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    // A sprite's picture is uploaded once: its bottom-up copy would only take memory from here on.
    std::vector<uint8_t>().swap(t->m_Flip);
    return t;
}

Texture::~Texture() {
    // After the context is gone there is nothing left to free.
    if (m_Id && Renderer::Instance()) glDeleteTextures(1, &m_Id);
}

void Texture::Update(int x, int y, int width, int height, const uint8_t* pixels) {
    if (!m_Id || !pixels) return;
    int bpp = BytesPerPixel(m_Format);
    // Clips to the texture but keeps the source stride: with x = -2 and width 5, three columns are
    // copied, starting at source column 2.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(m_Width, x + width), y1 = std::min(m_Height, y + height);
    if (x0 >= x1 || y0 >= y1) return;
    int w = x1 - x0, h = y1 - y0;
    size_t row = size_t(w) * size_t(bpp);
    m_Flip.resize(row * size_t(h));
    for (int r = 0; r < h; ++r) {
        const uint8_t* src = pixels + (size_t(y0 - y + r) * size_t(width) + size_t(x0 - x)) * size_t(bpp);
        std::memcpy(&m_Flip[size_t(h - 1 - r) * row], src, row);
    }
    glBindTexture(GL_TEXTURE_2D, m_Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: in a texture 10 high, y = 2 and height 3 give y1 = 5, so the
    // block starts at GL row 5.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, m_Height - y1, w, h, m_Format == ETextureFormat::RGBA8 ? GL_RGBA : GL_RED,
                    GL_UNSIGNED_BYTE, m_Flip.data());
}

} // namespace engine
