#pragma once
// A text label. The text comes through GetText(), which a localized label overrides to supply the text of the
// player's language; each label has its own font, size, colour, alignment and wrapping. It is laid out again only
// when the text, its settings or its box change.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    static constexpr const char* DEFAULT_FONT = "fonts/DejaVuSans.ttf";

    virtual const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text) { m_Text.assign(text.data(), text.size()); }

    // The label's font, or the default font when it has none.
    const Font* GetFont() const;
    void SetFont(const Font* font) { m_Settings.Font = font; }
    int FontSize() const { return m_Settings.FontSize; }
    void SetFontSize(int size) { m_Settings.FontSize = size; }
    EAlignment GetAlignment() const { return m_Settings.Alignment; }
    void SetAlignment(EAlignment alignment) { m_Settings.Alignment = alignment; }
    EHorizontalOverflow HorizontalOverflow() const { return m_Settings.HorizontalOverflow; }
    void SetHorizontalOverflow(EHorizontalOverflow o) { m_Settings.HorizontalOverflow = o; }
    EVerticalOverflow VerticalOverflow() const { return m_Settings.VerticalOverflow; }
    void SetVerticalOverflow(EVerticalOverflow o) { m_Settings.VerticalOverflow = o; }
    float LineSpacing() const { return m_Settings.LineSpacing; }
    void SetLineSpacing(float spacing) { m_Settings.LineSpacing = spacing; }
    bool BestFit() const { return m_Settings.BestFit; }
    void SetBestFit(bool on, int minSize, int maxSize);
    // Lines scrolled past above the box (a scrolled text); the layout keeps the box full.
    int FirstLine() const { return m_Settings.FirstLine; }
    void SetFirstLine(int line) { m_Settings.FirstLine = std::max(0, line); }

    // The layout in the label's box at `pixelScale` pixels per unit (laid out now when anything changed).
    const TextLayout& Layout(Vector2 box, float pixelScale);
    // The layout in the label's current box on its canvas.
    const TextLayout& Layout();

    void Populate(UIMesh& mesh, const GraphicContext& context) override;
    Vector2 PreferredSize() const override; // the text's size without wrapping

    void Fields(FieldVisitor& v) override;

private:
    TextSettings Effective() const;

    std::string m_Text;
    TextSettings m_Settings;
    mutable const Font* m_DefaultFont = nullptr;

    TextLayout m_Layout;
    bool m_Laid = false;
    std::string m_LaidText;
    TextSettings m_LaidSettings;
    Vector2 m_LaidBox{0.0f};
    float m_LaidScale = 0.0f;

    mutable TextLayout m_Preferred;
    mutable bool m_PreferredLaid = false;
    mutable std::string m_PreferredText;
    mutable TextSettings m_PreferredSettings;
};

} // namespace engine
