#pragma once
// Lays UTF-8 text out in a box: lines broken at "\n" and, when wrapping, between words (inside a word only when it
// is wider than the box), aligned, truncated to the lines that fit (from a first line on, for a scrolled text), and
// optionally at the largest size that fits.
// A carriage return draws nothing. Glyph positions are whole pixels, so text stays sharp.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Alignment.h"

namespace engine {

class Font;
class FontFace;
struct Glyph;

enum class EHorizontalOverflow { Wrap, Overflow };
enum class EVerticalOverflow { Truncate, Overflow };

inline std::span<const EnumEntry> EnumTable(EHorizontalOverflow) {
    static const EnumEntry table[] = {{"Wrap", 0}, {"Overflow", 1}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(EVerticalOverflow) {
    static const EnumEntry table[] = {{"Truncate", 0}, {"Overflow", 1}};
    return table;
}

struct TextSettings {
    const engine::Font* Font = nullptr;
    int FontSize = 14; // canvas units, 1..512
    EAlignment Alignment = EAlignment::UpperLeft;
    EHorizontalOverflow HorizontalOverflow = EHorizontalOverflow::Wrap;
    EVerticalOverflow VerticalOverflow = EVerticalOverflow::Truncate;
    float LineSpacing = 1.0f; // of the font's line height
    bool BestFit = false;     // the largest size from minSize to maxSize that fits the box
    int MinSize = 10, MaxSize = 40;
    int FirstLine = 0; // >= 0; lines scrolled past above the box when truncating (kept so the box stays full)
    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    Vector2 Min, Max; // canvas units from the box's lower left corner
    const engine::Glyph* Glyph = nullptr;
    char32_t Codepoint = 0;
};

class TextLayout {
public:
    TextLayout();
    // False (nothing laid out) when the font cannot be used.
    bool Layout(std::string_view utf8, const TextSettings& settings, Vector2 box, float pixelScale);

    // Glyphs with a picture, in reading order (spaces take room but have none).
    const std::vector<LaidGlyph>& Glyphs() const { return m_Glyphs; }
    int LineCount() const { return int(m_Lines.size()); }
    // Every line of the text, shown or not, and the first one shown (after scrolling).
    int TotalLineCount() const { return m_TotalLines; }
    int FirstLine() const { return m_FirstLine; }
    // Every character is shown, inside the box and without a word broken in two.
    bool FitsBox() const { return m_FitsBox; }
    // The characters of each line, in order; for tests and for callers that measure lines.
    std::u32string_view LineText(int line) const;
    float LineWidth(int line) const;                                 // canvas units
    int FontSize() const { return m_FontSize; }                      // after best fit
    float LineHeight() const { return m_LineHeight / m_PixelScale; } // canvas units from one line to the next
    // The widest line and the height of the lines, in canvas units.
    Vector2 Size() const { return m_Size; }
    FontFace* Face() const { return m_Face; }

    // Invalid bytes become U+FFFD.
    static void Decode(std::string_view utf8, std::vector<char32_t>& out);

private:
    struct Item {
        char32_t Codepoint;
        const engine::Glyph* Glyph; // none for a line break
        float Advance;              // px
    };
    struct Line {
        int Begin, End; // items [begin, end)
        float Width;    // px, trailing spaces left out
    };
    bool Measure(const TextSettings& settings, int size, Vector2 boxPx);
    float BlockHeight() const; // px

    std::vector<char32_t> m_Codepoints;
    std::vector<Item> m_Items;
    std::vector<Line> m_Lines;
    std::vector<LaidGlyph> m_Glyphs;
    std::u32string m_LineChars; // the characters of every line, back to back
    std::vector<int> m_LineStarts;
    FontFace* m_Face = nullptr;
    int m_FontSize = 0;
    float m_PixelScale = 1.0f; // px per canvas unit
    float m_LineHeight = 0.0f; // px, spacing included
    Vector2 m_Size{0.0f};
    int m_TotalLines = 0;
    int m_FirstLine = 0;
    bool m_BrokeWord = false;
    bool m_FitsBox = true;
};

} // namespace engine
