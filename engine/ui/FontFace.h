#pragma once
// A font at one pixel size: line metrics and the glyphs of the characters used so far, drawn once into the shared
// glyph atlas (one channel of coverage). Fonts cover Latin (with Latin Extended, for Czech) and Cyrillic.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

struct Glyph {
    float Advance = 0.0f;       // px the pen moves on
    int Left = 0, Top = 0;      // px from the pen to the bitmap's left edge and up to its top edge
    int Width = 0, Height = 0;  // px of the bitmap
    int AtlasX = 0, AtlasY = 0; // px in the atlas
    bool InAtlas = false;
    bool Missing = false; // the font has no glyph for the character (a box is drawn)
};

// The coverage of every glyph drawn so far, one byte per pixel, rows top down, and a small white patch for plain
// pictures. It grows downwards when full.
class GlyphAtlas {
public:
    static constexpr int WIDTH = 1024;      // px
    static constexpr int MAX_HEIGHT = 4096; // px

    static GlyphAtlas& Instance();
    int Width() const { return WIDTH; }
    int Height() const { return m_Height; }
    const uint8_t* Pixels() const { return m_Pixels.data(); }
    // Rows changed since the renderer last uploaded them ([begin, end), empty when begin >= end).
    int DirtyBegin() const { return m_DirtyBegin; }
    int DirtyEnd() const { return m_DirtyEnd; }
    void ClearDirty() { m_DirtyBegin = m_Height, m_DirtyEnd = 0; }
    // Grows with every enlargement of the atlas (the renderer makes a new texture then).
    unsigned Generation() const { return m_Generation; }
    // The texture coordinate of the middle of the white patch.
    float WhiteU() const { return 3.0f / float(WIDTH); }
    float WhiteV() const { return 3.0f / float(m_Height); }
    // Copies a bitmap in; false when there is no room left.
    bool Add(const uint8_t* bitmap, int width, int height, int pitch, int& x, int& y);

private:
    GlyphAtlas();
    std::vector<uint8_t> m_Pixels;
    int m_Height = 512;
    int m_ShelfX = 6, m_ShelfY = 1, m_ShelfHeight = 4; // after the white patch; 1 px of border between glyphs
    int m_DirtyBegin = 0, m_DirtyEnd = 0;
    unsigned m_Generation = 1;
};

class FontFace {
public:
    ~FontFace();
    // The font at a pixel size (1..512), made on first use; none (with one log line per font) when the font
    // cannot be read.
    static FontFace* Get(const Font* font, int pixelSize);
    // Frees the faces of a font that is going away (fonts made in memory, such as the fuzz target's); faces of
    // the font got before must not be used after.
    static void Forget(const Font* font);

    int PixelSize() const { return m_PixelSize; }
    float Ascender() const { return m_Ascender; }     // px above the baseline
    float Descender() const { return m_Descender; }   // px below the baseline (negative)
    float LineHeight() const { return m_LineHeight; } // px from one baseline to the next
    // The glyph of a character (U+FFFD's or the box for characters the font lacks).
    const Glyph& GetGlyph(char32_t codepoint);

private:
    struct Impl;
    FontFace() = default;
    Glyph Make(char32_t codepoint);

    std::unique_ptr<Impl> m_Impl;
    int m_PixelSize = 0;
    float m_Ascender = 0.0f, m_Descender = 0.0f, m_LineHeight = 0.0f;
    // Latin, Latin Extended and Cyrillic sit in a table; the rest in a map.
    static constexpr char32_t DENSE = 0x530;
    std::vector<Glyph> m_Dense;
    std::vector<bool> m_DenseLoaded;
    std::unordered_map<char32_t, Glyph> m_Sparse;
};

} // namespace engine
