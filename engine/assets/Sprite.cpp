#include "engine/assets/Sprite.h"

#include <stb/stb_image.h>

#include <climits>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The game's pictures are PNG files. The decoder reads a dozen other formats, some with faults of their own on
// damaged files; none of them is needed, so nothing reaches them.
bool IsPng(const std::string& bytes) {
    return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// Whether every chunk up to the closing one lies inside the file. The decoder makes room for a chunk's data as its
// length claims before it reads any, so one damaged length in a small file would ask for gigabytes.
bool ChunksFit(const std::string& bytes) {
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const size_t length = size_t(p[0]) << 24 | size_t(p[1]) << 16 | size_t(p[2]) << 8 | size_t(p[3]);
        if (length > bytes.size() - at - 12) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + length;
    }
    return false;
}
} // namespace

std::unique_ptr<Sprite> Sprite::Decode(const std::string& bytes, std::string& error) {
    if (bytes.size() > size_t(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    if (!IsPng(bytes)) {
        error = "not a PNG file";
        return nullptr;
    }
    if (!ChunksFit(bytes)) {
        error = "a chunk runs past the end of the file";
        return nullptr;
    }
    const auto* in = reinterpret_cast<const stbi_uc*>(bytes.data());
    int w = 0, h = 0, channels = 0;
    // The header alone says how much the pixels need: a damaged one may claim gigabytes.
    if (!stbi_info_from_memory(in, int(bytes.size()), &w, &h, &channels)) {
        error = stbi_failure_reason();
        return nullptr;
    }
    if (w > MAX_SIZE || h > MAX_SIZE) {
        error = std::to_string(w) + " x " + std::to_string(h) + " px is larger than " + std::to_string(MAX_SIZE) +
                " px a side";
        return nullptr;
    }
    stbi_uc* data = stbi_load_from_memory(in, int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason();
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->Width = w;
    sprite->Height = h;
    sprite->Pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    std::string bytes;
    if (!Assets::ReadFile(path, bytes)) return nullptr;
    std::string error;
    std::unique_ptr<Sprite> sprite = Decode(bytes, error);
    if (!sprite) Log::Error("Damaged image \"" + path + "\": " + error);
    return sprite;
}

Color Sprite::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    const uint8_t* p = &Pixels[(size_t(y) * size_t(Width) + size_t(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::unique_ptr<Font> Font::LoadAsset(const std::string& path) {
    auto font = std::make_unique<Font>();
    if (!Assets::ReadFile(path, font->Bytes)) return nullptr;
    return font;
}

} // namespace engine
