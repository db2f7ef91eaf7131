/*
 * Renders characters with FreeType and packs their bitmaps into one atlas shared by the fonts. Get
 * finds or makes the face for a font and pixel size, GetGlyph renders a character on first use and
 * keeps the result, and Make copies its bitmap into the atlas. Sizes of one font share a single
 * FreeType face, so a size must be activated before the face is used and destroyed before the face
 * is.
 */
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
    // FreeType keeps reading from Bytes while Face is open, so the string must not change or move;
    // the entry is held by pointer for that reason.
    struct FaceEntry {
        std::string Bytes;
        FT_Face Face = nullptr;
    };
    FT_Library Handle = nullptr;
    std::map<std::string, std::unique_ptr<FaceEntry>> Faces;
    // Fonts that failed to open: the error is logged once and they are not tried again until
    // Forget.
    std::set<std::string> Broken;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> Sizes;

    Library() {
        if (FT_Init_FreeType(&Handle) != 0) {
            Handle = nullptr;
            Log::Error("Cannot start the font library: text will not be drawn");
        }
    }
    ~Library() {
        // Sizes go first: FT_Done_Face frees the sizes of its face, and the FontFace destructors
        // would then free them a second time.
        Sizes.clear();
        for (auto& [path, entry] : Faces)
            FT_Done_Face(entry->Face);
        Faces.clear();
        if (Handle) FT_Done_FreeType(Handle);
    }
    // A font without a path is known by its address, so Forget has to run before it is destroyed,
    // or a new font at that address would get the old face.
    static std::string KeyOf(const Font* font) {
        return font->Path().empty() ? "#" + std::to_string(reinterpret_cast<uintptr_t>(font)) : font->Path();
    }
    FT_Face Face(const Font* font, const std::string& key) {
        auto it = Faces.find(key);
        if (it != Faces.end()) return it->second->Face;
        if (!Handle || Broken.count(key)) return nullptr;
        auto entry = std::make_unique<FaceEntry>();
        entry->Bytes = font->Bytes;
        if (FT_New_Memory_Face(Handle, reinterpret_cast<const FT_Byte*>(entry->Bytes.data()),
                               FT_Long(entry->Bytes.size()), 0, &entry->Face) != 0) {
            Broken.insert(key);
            Log::Error("Cannot read the font \"" + font->Path() + "\": text in it will not be drawn");
            return nullptr;
        }
        // Makes FT_Get_Char_Index take Unicode code points.
        FT_Select_Charmap(entry->Face, FT_ENCODING_UNICODE);
        FT_Face face = entry->Face;
        Faces[key] = std::move(entry);
        return face;
    }
};
Library& Fonts() {
    static Library library;
    return library;
}
} // namespace

struct FontFace::Impl {
    FT_Face Face = nullptr;
    FT_Size Size = nullptr;
};

// --- the atlas ---------------------------------------------------------------------------------------------------

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    m_Pixels.assign(size_t(WIDTH) * size_t(m_Height), 0);
    // A solid block of 4 x 4 pixels, from (1, 1) to (4, 4).
    for (int y = 1; y < 5; ++y)
        std::memset(&m_Pixels[size_t(y) * WIDTH + 1], 255, 4);
    m_DirtyBegin = 0, m_DirtyEnd = m_Height;
}

// Packs in shelves: bitmaps go left to right, and a shelf is as tall as its tallest bitmap. One
// free pixel is kept between neighbours. Returns false, with x and y untouched, when the bitmap is
// too wide or the atlas may not grow further.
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
        // Pixel positions survive the growth because the width is fixed and rows are added at the
        // end. Texture coordinates divided by the old height do not, and the new generation tells
        // of that.
        ++m_Generation;
        m_DirtyBegin = 0, m_DirtyEnd = m_Height;
    }
    x = m_ShelfX;
    y = m_ShelfY;
    for (int row = 0; row < height; ++row) {
        // Copied row by row because the source's rows are pitch bytes apart, which may differ from
        // the width.
        std::memcpy(&m_Pixels[size_t(y + row) * WIDTH + size_t(x)], bitmap + ptrdiff_t(row) * pitch, size_t(width));
    }
    m_ShelfX += width + 1;
    m_ShelfHeight = std::max(m_ShelfHeight, height);
    // The changed rows form one range, end excluded, widened to take in each new bitmap.
    m_DirtyBegin = std::min(m_DirtyBegin, y);
    m_DirtyEnd = std::max(m_DirtyEnd, y + height);
    return true;
}

// --- faces -------------------------------------------------------------------------------------------------------

FontFace::~FontFace() {
    if (m_Impl && m_Impl->Size) FT_Done_Size(m_Impl->Size);
}

// The result belongs to the cache and lasts until Forget or the end of the program. Null means no
// font, or one that FreeType could not open or size.
FontFace* FontFace::Get(const Font* font, int pixelSize) {
    if (!font) return nullptr;
    // Done before the key is built, so 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    Library& fonts = Fonts();
    auto key = std::make_pair(Library::KeyOf(font), pixelSize);
    auto it = fonts.Sizes.find(key);
    if (it != fonts.Sizes.end()) return it->second.get();
    FT_Face face = fonts.Face(font, key.first);
    if (!face) return nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return nullptr;
    // FT_Set_Pixel_Sizes changes the face's active size; without this it would resize another
    // FontFace of the same font.
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    auto made = std::unique_ptr<FontFace>(new FontFace());
    made->m_Impl = std::make_unique<Impl>();
    made->m_Impl->Face = face;
    made->m_Impl->Size = size;
    made->m_PixelSize = pixelSize;
    // FreeType gives these in 64ths of a pixel: 832 is 13 px.
    made->m_Ascender = float(size->metrics.ascender) / 64.0f;
    made->m_Descender = float(size->metrics.descender) / 64.0f;
    made->m_LineHeight = float(size->metrics.height) / 64.0f;
    made->m_Dense.resize(DENSE);
    made->m_DenseLoaded.resize(DENSE, false);
    FontFace* raw = made.get();
    fonts.Sizes[key] = std::move(made);
    return raw;
}

// Pointers that Get returned for this font are dead afterwards. Glyphs already in the atlas keep
// their space. A font that had failed may be tried again.
void FontFace::Forget(const Font* font) {
    if (!font) return;
    Library& fonts = Fonts();
    const std::string key = Library::KeyOf(font);
    std::erase_if(fonts.Sizes, [&key](const auto& entry) { return entry.first.first == key; });
    auto it = fonts.Faces.find(key);
    if (it != fonts.Faces.end()) {
        FT_Done_Face(it->second->Face);
        fonts.Faces.erase(it);
    }
    fonts.Broken.erase(key);
}

// Low code points sit in a table indexed directly, the others in a map. Failed glyphs are kept
// too, so they are not rendered again.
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
    FT_Face face = m_Impl->Face;
    // Another size of the same face may have been used last.
    FT_Activate_Size(m_Impl->Size);
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codepoint));
    // Index 0 is the font's own sign for a missing character; it is still rendered, so something
    // can be drawn in its place.
    g.Missing = index == 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    g.Advance = float(slot->advance.x) / 64.0f;
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    g.Width = int(slot->bitmap.width);
    g.Height = int(slot->bitmap.rows);
    // A space has no bitmap: it keeps its advance and takes no room in the atlas.
    if (g.Width > 0 && g.Height > 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        g.InAtlas =
            GlyphAtlas::Instance().Add(slot->bitmap.buffer, g.Width, g.Height, slot->bitmap.pitch, g.AtlasX, g.AtlasY);
        if (!g.InAtlas) {
            // Shared by all fonts, so a full atlas is logged once, not for each character.
            static bool reported = false;
            if (!reported) Log::Error("The glyph atlas is full: some characters will not be drawn");
            reported = true;
        }
    }
    return g;
}

} // namespace engine
