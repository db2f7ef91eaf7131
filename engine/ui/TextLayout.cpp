/*
 * Turns UTF-8 into placed glyphs in three steps: Decode yields code points, Measure gives them
 * advances and breaks them into lines, and Layout aligns the lines and places the glyphs. Work is
 * done in pixels at the scaled font size, and results are divided by the pixel scale at the end.
 * Best fit runs Measure repeatedly over the same member buffers, so the last run must use the
 * chosen size and the caller's settings.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontFace.h"

namespace engine {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr float FIT_SLACK = 0.01f; // px: rounding never pushes a word that fits onto the next line
} // namespace

TextLayout::TextLayout() {
    m_Codepoints.reserve(256);
    m_Items.reserve(256);
    m_Lines.reserve(16);
    m_Glyphs.reserve(256);
    m_LineChars.reserve(256);
    // One more than the lines reserved, since the list ends with an extra entry marking the end of
    // the last line.
    m_LineStarts.reserve(17);
}

void TextLayout::Decode(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0, n = s.size();
    while (i < n) {
        auto b = [&](size_t k) { return uint8_t(s[k]); };
        uint8_t lead = b(i);
        int extra = 0;
        // `least` is the smallest code point that needs this many bytes; anything below it was
        // encoded too long, such as C0 80 for 0.
        char32_t cp = 0, least = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + size_t(k) >= n || (b(i + size_t(k)) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
        }
        // A broken or cut-off sequence skips only its lead byte, so a good character after it
        // survives: E2 41 gives U+FFFD and then "A".
        if (!ok) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        i += size_t(extra) + 1;
        bool invalid = cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(invalid ? REPLACEMENT : cp);
    }
}

float TextLayout::BlockHeight() const {
    if (m_Lines.empty() || !m_Face) return 0.0f;
    // Line spacing counts between lines only. With ascender 12, descender -3 and line height 18,
    // three lines take 15 + 36 = 51.
    return (m_Face->Ascender() - m_Face->Descender()) + float(m_Lines.size() - 1) * m_LineHeight;
}

bool TextLayout::Measure(const TextSettings& settings, int size, Vector2 boxPx) {
    // The face is chosen in whole pixels, at least 1: size 14 at scale 1.5 asks for 21.
    m_Face = FontFace::Get(settings.Font, std::max(1, int(std::lround(float(size) * m_PixelScale))));
    m_Items.clear();
    m_Lines.clear();
    m_BrokeWord = false;
    m_TotalLines = 0;
    m_FirstLine = 0;
    if (!m_Face) return false;
    m_FontSize = size;
    m_LineHeight = m_Face->LineHeight() * settings.LineSpacing;
    for (char32_t cp : m_Codepoints) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            m_Items.push_back(Item{cp, nullptr, 0.0f});
            continue;
        }
        // A tab borrows the space's glyph and advance but keeps its own code point, so lines are
        // not broken at it and it is not trimmed from their width.
        const Glyph& g = m_Face->GetGlyph(cp == U'\t' ? U' ' : cp);
        m_Items.push_back(Item{cp, &g, g.Advance});
    }
    // Empty text has no lines at all, while a single "\n" has two empty ones.
    if (m_Codepoints.empty()) return true;

    bool wrap = settings.HorizontalOverflow == EHorizontalOverflow::Wrap;
    auto widthOf = [&](int begin, int end) {
        while (end > begin && m_Items[size_t(end - 1)].Codepoint == U' ')
            --end; // trailing spaces take no room
        float w = 0.0f;
        for (int k = begin; k < end; ++k)
            w += m_Items[size_t(k)].Advance;
        return w;
    };
    int n = int(m_Items.size());
    int lineStart = 0, lastSpace = -1;
    float x = 0.0f;
    for (int i = 0; i < n;) {
        const Item& it = m_Items[size_t(i)];
        if (it.Codepoint == U'\n') {
            m_Lines.push_back(Line{lineStart, i, widthOf(lineStart, i)});
            lineStart = i + 1, lastSpace = -1, x = 0.0f;
            ++i;
            continue;
        }
        // Spaces never start a new line; they may hang over the edge. Requiring i > lineStart
        // gives each line at least one item, without which a box narrower than a character would
        // loop forever. With advances of 10 and a box of 40, "ab cd" overflows at "d" and breaks
        // at the space, which belongs to neither line.
        if (wrap && it.Codepoint != U' ' && i > lineStart && x + it.Advance > boxPx.x + FIT_SLACK) {
            if (lastSpace >= lineStart) {
                // Break after the last space; the word moves down whole.
                m_Lines.push_back(Line{lineStart, lastSpace, widthOf(lineStart, lastSpace)});
                lineStart = lastSpace + 1;
            } else {
                // One word wider than the box breaks where it must.
                m_Lines.push_back(Line{lineStart, i, widthOf(lineStart, i)});
                lineStart = i;
                m_BrokeWord = true;
            }
            lastSpace = -1;
            x = 0.0f;
            // The part of the word already passed moves to the new line, so its width is added up
            // again. The current item is then tested once more, as i has not advanced.
            for (int k = lineStart; k < i; ++k)
                x += m_Items[size_t(k)].Advance;
            continue;
        }
        if (it.Codepoint == U' ') lastSpace = i;
        x += it.Advance;
        ++i;
    }
    m_Lines.push_back(Line{lineStart, n, widthOf(lineStart, n)});
    // Counted before truncation, so that hidden lines are known to scrolling and to m_FitsBox.
    m_TotalLines = int(m_Lines.size());

    if (settings.VerticalOverflow == EVerticalOverflow::Truncate) {
        float first = m_Face->Ascender() - m_Face->Descender();
        // The first line needs only its glyph height, the others a full line height. For a box of
        // 40, a first line of 15 and a line height of 12, 25.01 / 12 gives 2, plus 1 is 3 lines.
        size_t fit = boxPx.y + FIT_SLACK < first ? 0 : size_t((boxPx.y + FIT_SLACK - first) / m_LineHeight) + 1;
        int hidden = std::max(0, m_TotalLines - int(fit));
        m_FirstLine = std::clamp(settings.FirstLine, 0, hidden);
        m_Lines.erase(m_Lines.begin(), m_Lines.begin() + m_FirstLine);
        if (m_Lines.size() > fit) m_Lines.resize(fit);
    }
    return true;
}

bool TextLayout::Layout(std::string_view utf8, const TextSettings& settings, Vector2 box, float pixelScale) {
    m_Glyphs.clear();
    m_LineChars.clear();
    m_LineStarts.clear();
    m_Size = Vector2(0.0f);
    m_Face = nullptr;
    m_FitsBox = false;
    // Written as a negated comparison so that a NaN scale is refused too.
    if (!settings.Font || !(pixelScale > 0.0f)) return false;
    Decode(utf8, m_Codepoints);
    Vector2 boxPx = box * pixelScale;
    m_PixelScale = pixelScale;

    int size = std::clamp(settings.FontSize, 1, 512);
    if (settings.BestFit) {
        int lo = std::clamp(std::min(settings.MinSize, settings.MaxSize), 1, 512);
        int hi = std::clamp(std::max(settings.MinSize, settings.MaxSize), 1, 512);
        // If no size fits, the smallest is used.
        size = lo;
        bool wrap = settings.HorizontalOverflow == EHorizontalOverflow::Wrap;
        // Binary search for the largest size that fits: for 10..40 it tries 25 first, then 33 if
        // that fits or 17 if not.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextSettings trial = settings;
            // Truncation would drop the lines that do not fit and make a size that is too large
            // look right.
            trial.VerticalOverflow = EVerticalOverflow::Overflow;
            if (!Measure(trial, mid, boxPx)) return false;
            float widest = 0.0f;
            for (const Line& l : m_Lines)
                widest = std::max(widest, l.Width);
            bool fits = BlockHeight() <= boxPx.y + FIT_SLACK && (wrap || widest <= boxPx.x + FIT_SLACK);
            if (fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Measured again because the last trial may have been another size and ignored truncation.
    if (!Measure(settings, size, boxPx)) {
        m_Size = Vector2(0.0f);
        return false;
    }

    float block = BlockHeight();
    // y grows upwards from the box's bottom. A box of 100 and a block of 40 at factor 0.5 put the
    // top at 70 and the bottom at 30.
    float top = boxPx.y - (boxPx.y - block) * Alignment::Vertical(settings.Alignment);
    float baseline = std::round(top - m_Face->Ascender());
    float widest = 0.0f;
    // The step is rounded as well, so each baseline stays on a whole pixel and the gaps are equal.
    for (size_t li = 0; li < m_Lines.size(); ++li, baseline -= std::round(m_LineHeight)) {
        const Line& line = m_Lines[li];
        widest = std::max(widest, line.Width);
        float pen = std::round((boxPx.x - line.Width) * Alignment::Horizontal(settings.Alignment));
        m_LineStarts.push_back(int(m_LineChars.size()));
        for (int k = line.Begin; k < line.End; ++k) {
            const Item& it = m_Items[size_t(k)];
            // Recorded before the picture check, so LineText includes spaces too.
            m_LineChars.push_back(it.Codepoint);
            const Glyph* g = it.Glyph;
            if (g && g->Width > 0 && g->Height > 0) {
                // Top is measured up from the baseline: with baseline 20, Top 10 and Height 13 the
                // glyph's lower edge is at 17.
                Vector2 min(pen + float(g->Left), baseline + float(g->Top - g->Height));
                Vector2 max = min + Vector2(float(g->Width), float(g->Height));
                m_Glyphs.push_back(LaidGlyph{min / pixelScale, max / pixelScale, g, it.Codepoint});
            }
            pen += it.Advance;
        }
    }
    m_LineStarts.push_back(int(m_LineChars.size()));
    m_Size = Vector2(widest, block) / pixelScale;
    m_FitsBox = !m_BrokeWord && int(m_Lines.size()) == m_TotalLines && block <= boxPx.y + FIT_SLACK &&
                widest <= boxPx.x + FIT_SLACK;
    return true;
}

std::u32string_view TextLayout::LineText(int line) const {
    // The starts hold one entry more than there are lines, so the last valid line still has an
    // end. The returned view points into m_LineChars and lasts only until the next layout.
    if (line < 0 || line + 1 >= int(m_LineStarts.size())) return {};
    std::u32string_view all(m_LineChars);
    return all.substr(size_t(m_LineStarts[size_t(line)]),
                      size_t(m_LineStarts[size_t(line) + 1] - m_LineStarts[size_t(line)]));
}

float TextLayout::LineWidth(int line) const {
    if (line < 0 || line >= int(m_Lines.size())) return 0.0f;
    return m_Lines[size_t(line)].Width / m_PixelScale;
}

} // namespace engine
