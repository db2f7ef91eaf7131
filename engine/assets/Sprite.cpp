#include "engine/assets/Sprite.h"

#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Decode(const std::string& bytes) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) return nullptr;
    auto sprite = std::make_unique<Sprite>();
    sprite->width = w;
    sprite->height = h;
    sprite->pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    std::string bytes;
    if (!Assets::ReadFile(path, bytes)) return nullptr;
    std::unique_ptr<Sprite> sprite = Decode(bytes);
    if (!sprite) Log::Error("Damaged image \"" + path + "\": " + stbi_failure_reason());
    return sprite;
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::unique_ptr<Font> Font::LoadAsset(const std::string& path) {
    auto font = std::make_unique<Font>();
    if (!Assets::ReadFile(path, font->bytes)) return nullptr;
    return font;
}

} // namespace engine
