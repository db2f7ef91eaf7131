/*
 * Lays a label out on demand and turns the laid glyphs into textured quads. The setters only store
 * settings and mark nothing as changed; instead each request compares its inputs with those of the
 * last layout. The boxed layout and the preferred size have separate caches, so asking for one
 * does not discard the other.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UIMesh.h"

namespace engine {

REGISTER_COMPONENT(Text);

// The default font is kept apart from m_Settings, so a label without a font of its own still has
// none there when Fields visits it.
const Font* Text::GetFont() const {
    if (m_Settings.Font) return m_Settings.Font;
    // Looked up once: the asset store's lookup is not for every frame.
    if (!m_DefaultFont) m_DefaultFont = Assets::Load<Font>(DEFAULT_FONT);
    return m_DefaultFont;
}

// The sizes are stored as given; TextLayout puts them in order and limits them.
void Text::SetBestFit(bool on, int minSize, int maxSize) {
    m_Settings.BestFit = on;
    m_Settings.MinSize = minSize;
    m_Settings.MaxSize = maxSize;
}

// Fills in the font actually used, so the cache comparisons see a real font and not the null that
// stands for the default.
TextSettings Text::Effective() const {
    TextSettings s = m_Settings;
    s.Font = GetFont();
    return s;
}

const TextLayout& Text::Layout(Vector2 box, float pixelScale) {
    const std::string& text = GetText();
    TextSettings settings = Effective();
    // m_Laid covers the first call, when the remembered inputs are only initial values. The
    // returned reference is to a member that the next differing request overwrites.
    if (m_Laid && box == m_LaidBox && pixelScale == m_LaidScale && settings == m_LaidSettings && text == m_LaidText) {
        return m_Layout;
    }
    m_Layout.Layout(text, settings, box, pixelScale);
    m_Laid = true;
    m_LaidText.assign(text);
    m_LaidSettings = settings;
    m_LaidBox = box;
    m_LaidScale = pixelScale;
    return m_Layout;
}

const TextLayout& Text::Layout() {
    RectTransform* rt = GetRectTransform();
    Vector2 box = rt ? rt->Size() : Vector2(0.0f);
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    return Layout(box, canvas ? canvas->ScaleFactor() : 1.0f);
}

Vector2 Text::PreferredSize() const {
    const std::string& text = GetText();
    TextSettings settings = Effective();
    // The box passed below is zero, so wrapping, truncation and best fit are turned off; otherwise
    // they would squeeze the text into nothing.
    settings.HorizontalOverflow = EHorizontalOverflow::Overflow;
    settings.VerticalOverflow = EVerticalOverflow::Overflow;
    settings.BestFit = false;
    if (!m_PreferredLaid || settings != m_PreferredSettings || text != m_PreferredText) {
        m_Preferred.Layout(text, settings, Vector2(0.0f), 1.0f);
        m_PreferredLaid = true;
        m_PreferredText.assign(text);
        m_PreferredSettings = settings;
    }
    return m_Preferred.Size();
}

void Text::Populate(UIMesh& mesh, const GraphicContext& context) {
    const TextLayout& layout = Layout(context.Rect.Size(), context.PixelScale);
    if (layout.Glyphs().empty()) return;
    mesh.SetTexture(ETextureKind::Atlas);
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    float iw = 1.0f / float(atlas.Width()), ih = 1.0f / float(atlas.Height());
    uint32_t color = PackColor(context.Color);
    Vector2 origin = context.Rect.Min();
    for (const LaidGlyph& g : layout.Glyphs()) {
        if (!g.Glyph->InAtlas) continue;
        // Pixel positions in the atlas become fractions of its size: x = 64 in a width of 512
        // gives 0.125.
        float u0 = float(g.Glyph->AtlasX) * iw, u1 = float(g.Glyph->AtlasX + g.Glyph->Width) * iw;
        float v0 = float(g.Glyph->AtlasY) * ih, v1 = float(g.Glyph->AtlasY + g.Glyph->Height) * ih;
        Vector2 min = origin + g.Min, max = origin + g.Max;
        auto at = [&](Vector2 p) { return RectTransform::Transform(context.ToCanvas, p); };
        // The lower corners take v1, the larger atlas row, because canvas y grows upwards while
        // the glyph's rows run downwards. The corners go lower left, upper left, upper right,
        // lower right.
        uint32_t a = mesh.AddVertex(at(min), Vector2(u0, v1), color);
        uint32_t b = mesh.AddVertex(at(Vector2(min.x, max.y)), Vector2(u0, v0), color);
        uint32_t c = mesh.AddVertex(at(max), Vector2(u1, v0), color);
        uint32_t d = mesh.AddVertex(at(Vector2(max.x, min.y)), Vector2(u1, v1), color);
        mesh.AddQuad(a, b, c, d);
    }
}

// The first line is not visited, so the scroll position is not part of the label's fields.
void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    Field(v, "Text", m_Text);
    Field(v, "Font", m_Settings.Font);
    Field(v, "FontSize", m_Settings.FontSize);
    Field(v, "Alignment", m_Settings.Alignment);
    Field(v, "HorizontalOverflow", m_Settings.HorizontalOverflow);
    Field(v, "VerticalOverflow", m_Settings.VerticalOverflow);
    Field(v, "LineSpacing", m_Settings.LineSpacing);
    Field(v, "BestFit", m_Settings.BestFit);
    Field(v, "MinSize", m_Settings.MinSize);
    Field(v, "MaxSize", m_Settings.MaxSize);
}

} // namespace engine
