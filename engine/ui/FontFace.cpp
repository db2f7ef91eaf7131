#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// One FreeType face per font file, shared by all its sizes. The face reads its own copy of the file, so fonts
// freed by the asset store (between tests) never pull the bytes from under it.
struct Library {
    struct FaceEntry {
        std::string bytes;
        FT_Face face = nullptr;
    };
    FT_Library library = nullptr;
    std::map<std::string, std::unique_ptr<FaceEntry>> faces;
    std::set<std::string> broken;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> sizes;

    Library() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            Log::Error("Cannot start the font library: text will not be drawn");
        }
    }
    ~Library() {
        sizes.clear();
        for (auto& [path, entry] : faces)
            FT_Done_Face(entry->face);
        faces.clear();
        if (library) FT_Done_FreeType(library);
    }
    static std::string KeyOf(const Font* font) {
        return font->Path().empty() ? "#" + std::to_string(reinterpret_cast<uintptr_t>(font)) : font->Path();
    }
    FT_Face Face(const Font* font, const std::string& key) {
        auto it = faces.find(key);
        if (it != faces.end()) return it->second->face;
        if (!library || broken.count(key)) return nullptr;
        auto entry = std::make_unique<FaceEntry>();
        entry->bytes = font->bytes;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(entry->bytes.data()),
                               FT_Long(entry->bytes.size()), 0, &entry->face) != 0) {
            broken.insert(key);
            Log::Error("Cannot read the font \"" + font->Path() + "\": text in it will not be drawn");
            return nullptr;
        }
        FT_Select_Charmap(entry->face, FT_ENCODING_UNICODE);
        FT_Face face = entry->face;
        faces[key] = std::move(entry);
        return face;
    }
};
Library& Fonts() {
    static Library library;
    return library;
}
} // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
};

// --- the atlas ---------------------------------------------------------------------------------------------------

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    m_Pixels.assign(size_t(WIDTH) * size_t(m_Height), 0);
    for (int y = 1; y < 5; ++y)
        std::memset(&m_Pixels[size_t(y) * WIDTH + 1], 255, 4);
    m_DirtyBegin = 0, m_DirtyEnd = m_Height;
}

bool GlyphAtlas::Add(const uint8_t* bitmap, int width, int height, int pitch, int& x, int& y) {
    if (width + 2 > WIDTH) return false;
    if (m_ShelfX + width + 1 > WIDTH) {
        m_ShelfY += m_ShelfHeight + 1;
        m_ShelfX = 1;
        m_ShelfHeight = 0;
    }
    while (m_ShelfY + height + 1 > m_Height) {
        if (m_Height >= MAX_HEIGHT) return false;
        m_Height *= 2;
        m_Pixels.resize(size_t(WIDTH) * size_t(m_Height), 0);
        ++m_Generation;
        m_DirtyBegin = 0, m_DirtyEnd = m_Height;
    }
    x = m_ShelfX;
    y = m_ShelfY;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&m_Pixels[size_t(y + row) * WIDTH + size_t(x)], bitmap + ptrdiff_t(row) * pitch, size_t(width));
    }
    m_ShelfX += width + 1;
    m_ShelfHeight = std::max(m_ShelfHeight, height);
    m_DirtyBegin = std::min(m_DirtyBegin, y);
    m_DirtyEnd = std::max(m_DirtyEnd, y + height);
    return true;
}

// --- faces -------------------------------------------------------------------------------------------------------

FontFace::~FontFace() {
    if (m_Impl && m_Impl->size) FT_Done_Size(m_Impl->size);
}

FontFace* FontFace::Get(const Font* font, int pixelSize) {
    if (!font) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    Library& fonts = Fonts();
    auto key = std::make_pair(Library::KeyOf(font), pixelSize);
    auto it = fonts.sizes.find(key);
    if (it != fonts.sizes.end()) return it->second.get();
    FT_Face face = fonts.Face(font, key.first);
    if (!face) return nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    auto made = std::unique_ptr<FontFace>(new FontFace());
    made->m_Impl = std::make_unique<Impl>();
    made->m_Impl->face = face;
    made->m_Impl->size = size;
    made->m_PixelSize = pixelSize;
    made->m_Ascender = float(size->metrics.ascender) / 64.0f;
    made->m_Descender = float(size->metrics.descender) / 64.0f;
    made->m_LineHeight = float(size->metrics.height) / 64.0f;
    made->m_Dense.resize(DENSE);
    made->m_DenseLoaded.resize(DENSE, false);
    FontFace* raw = made.get();
    fonts.sizes[key] = std::move(made);
    return raw;
}

void FontFace::Forget(const Font* font) {
    if (!font) return;
    Library& fonts = Fonts();
    const std::string key = Library::KeyOf(font);
    std::erase_if(fonts.sizes, [&key](const auto& entry) { return entry.first.first == key; });
    auto it = fonts.faces.find(key);
    if (it != fonts.faces.end()) {
        FT_Done_Face(it->second->face);
        fonts.faces.erase(it);
    }
    fonts.broken.erase(key);
}

const Glyph& FontFace::GetGlyph(char32_t codepoint) {
    if (codepoint < DENSE) {
        if (!m_DenseLoaded[codepoint]) {
            m_Dense[codepoint] = Make(codepoint);
            m_DenseLoaded[codepoint] = true;
        }
        return m_Dense[codepoint];
    }
    auto it = m_Sparse.find(codepoint);
    if (it != m_Sparse.end()) return it->second;
    return m_Sparse.emplace(codepoint, Make(codepoint)).first->second;
}

Glyph FontFace::Make(char32_t codepoint) {
    Glyph g;
    FT_Face face = m_Impl->face;
    FT_Activate_Size(m_Impl->size);
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codepoint));
    g.missing = index == 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    g.advance = float(slot->advance.x) / 64.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    if (g.width > 0 && g.height > 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        g.inAtlas =
            GlyphAtlas::Instance().Add(slot->bitmap.buffer, g.width, g.height, slot->bitmap.pitch, g.atlasX, g.atlasY);
        if (!g.inAtlas) {
            static bool reported = false;
            if (!reported) Log::Error("The glyph atlas is full: some characters will not be drawn");
            reported = true;
        }
    }
    return g;
}

} // namespace engine
