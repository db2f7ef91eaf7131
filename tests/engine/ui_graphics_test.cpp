// What widgets draw: the radial and straight fills of pictures, nine-slicing, colours through groups and fades,
// and text laid out in Czech and Cyrillic; missing fonts and pictures are reported, never fatal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMesh.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Checks the geometry, colours and text of widgets by reading back vertices, indices and batches,
// not pixels. Tests of single pictures call Populate on a local mesh with a hand-made context;
// tests of groups, focus rings and labels go through the shared UISystem, whose mesh is current
// only after BuildFrame. Text tests mostly call TextLayout directly, often changing one settings
// object step by step, so later checks depend on earlier assignments. Inside compares the signs of
// a point's cross products with a triangle's three sides: mixed signs mean outside, so either
// winding works and a point on an edge counts as inside.
bool Inside(const UIMesh& mesh, Vector2 p) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector2 a = v[idx[i]].Position, b = v[idx[i + 1]].Position, c = v[idx[i + 2]].Position;
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// The fixture owns the picture because the image is given only its address, so the sprite has to
// outlive the test body that draws it.
class UIGraphicsTest : public UITest {
protected:
    // A 200 x 100 picture centred on its pivot; drawn in its own units.
    Image* MakeImage() {
        m_Picture.Width = m_Picture.Height = 4;
        // Four bytes for each of the 4 x 4 pixels, all at full value, so the picture itself adds
        // no tint or transparency.
        m_Picture.Pixels.assign(4 * 4 * 4, 255);
        SceneObject* canvas = MakeCanvas();
        auto* image = MakeWidget("Ring", canvas, {0, 0}, {200, 100})->AddComponent<Image>();
        image->SetSprite(&m_Picture);
        return image;
    }
    // Matches the widget made by MakeImage: x runs from -100 to 100 and y from -50 to 50, with y
    // upwards. Handing it straight to Populate keeps the canvas and its scaling out of the
    // expected numbers.
    GraphicContext Context() const {
        GraphicContext c;
        c.Rect = Rect{-100, -50, 200, 100};
        return c;
    }
    Sprite m_Picture;
    // Goes through the layout's own decoder, so comparing its result with laid out glyphs proves
    // nothing about the decoding; the test with bad bytes checks that against literal code points.
    std::u32string Decoded(const std::string& utf8) {
        std::vector<char32_t> cps;
        TextLayout::Decode(utf8, cps);
        return std::u32string(cps.begin(), cps.end());
    }
    const Font* DefaultFont() { return Assets::Load<Font>(Text::DEFAULT_FONT); }
};

// Each row names points that the sweep must and must not cover, next to the area check, because a
// fill from the wrong origin or in the wrong direction can have the right area. Three quarters
// clockwise from the right pass the bottom, the left and the top, leaving only the upper right
// quarter, where {50, 25} lies.
TEST_F(UIGraphicsTest, RadialFill_SweepsFromItsOriginInTheChosenDirection) {
    struct Case {
        int origin;
        bool clockwise;
        float fill;
        // The share is measured so that an eighth ends at a corner even though the picture is not
        // square: the triangle (0, 0), (0, -50), (-100, -50) has an area of 2500, an eighth of
        // 20000. Equal true angles would not give that on a 200 x 100 rectangle.
        std::vector<Vector2> inside, outside;
    } cases[] = {
        // An eighth from the bottom clockwise: the triangle from the bottom middle to the lower left corner.
        {Image::ORIGIN_BOTTOM, true, 0.125f, {{-50, -45}}, {{50, -45}, {-95, 0}}},
        {Image::ORIGIN_BOTTOM, true, 0.5f, {{-50, 0}, {-5, 40}, {-5, -40}}, {{50, 0}, {5, 40}}},
        {Image::ORIGIN_BOTTOM, false, 0.5f, {{50, 0}}, {{-50, 0}}},
        {Image::ORIGIN_TOP, false, 0.25f, {{-50, 25}}, {{50, 25}, {-50, -25}}},
        {Image::ORIGIN_RIGHT, true, 0.75f, {{50, -25}, {-50, -25}, {-50, 25}}, {{50, 25}}},
        {Image::ORIGIN_LEFT, true, 1.0f, {{90, 45}, {-90, -45}, {0, 0}}, {}},
    };
    Image* image = MakeImage();
    image->SetType(EImageType::Filled);
    image->SetFillMethod(EFillMethod::Radial360);
    for (const Case& c : cases) {
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.fill);
        // A fresh mesh for each case, so that the area and the vertex count cover this fill alone.
        UIMesh mesh;
        image->Populate(mesh, Context());
        std::string what =
            "origin " + std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") + std::to_string(c.fill);
        // Multiples of an eighth cover exactly that share of the rectangle.
        EXPECT_NEAR(mesh.Area(0, uint32_t(mesh.Indices().size())), 200.0f * 100.0f * c.fill, 0.5f) << what;
        EXPECT_LE(mesh.Vertices().size(), 7u) << what; // centre, start, four corners at most, end
        for (Vector2 p : c.inside)
            EXPECT_TRUE(Inside(mesh, p)) << what << " at " << p.x << "," << p.y;
        for (Vector2 p : c.outside)
            EXPECT_FALSE(Inside(mesh, p)) << what << " at " << p.x << "," << p.y;
    }

    // Nothing at all for an empty ring; a progress beyond 1 shows the full ring.
    image->SetFillAmount(0.0f);
    UIMesh empty;
    image->Populate(empty, Context());
    EXPECT_TRUE(empty.Indices().empty());
    // The value is limited as seen through the getter: 1.7 reads back as exactly 1.
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

// The expected UV is worked out from each vertex's own position, so the check holds wherever the
// sweep happens to end. The centre (0, 0) gives (0.5, 0.5), and the lower left corner (-100, -50)
// gives (0, 1). A partial fill must cut the picture, not squeeze all of it into the covered part.
TEST_F(UIGraphicsTest, RadialFill_TextureFollowsThePositions) {
    Image* image = MakeImage();
    image->SetType(EImageType::Filled);
    image->SetFillAmount(0.3f);
    UIMesh mesh;
    image->Populate(mesh, Context());
    for (const UIVertex& v : mesh.Vertices()) {
        EXPECT_NEAR(v.UV.x, (v.Position.x + 100.0f) / 200.0f, 1e-5f);
        EXPECT_NEAR(v.UV.y, 1.0f - (v.Position.y + 50.0f) / 100.0f, 1e-5f); // picture rows run downwards
    }
}

TEST_F(UIGraphicsTest, StraightFillsAndSlicesCutTheRectangleAndTheTexture) {
    Image* image = MakeImage();
    image->SetType(EImageType::Filled);
    image->SetFillMethod(EFillMethod::Horizontal);
    image->SetFillAmount(0.3f);
    UIMesh bar;
    image->Populate(bar, Context());
    ASSERT_EQ(bar.Vertices().size(), 4u);
    float maxX = -1e9f, maxU = -1e9f;
    for (const UIVertex& v : bar.Vertices())
        maxX = std::max(maxX, v.Position.x), maxU = std::max(maxU, v.UV.x);
    // The bar starts at the left edge: -100 + 0.3 * 200 = -40. The texture is cut at the same
    // share, so U ends at 0.3 and not at 1.
    EXPECT_NEAR(maxX, -40.0f, 1e-4f);
    EXPECT_NEAR(maxU, 0.3f, 1e-5f);

    image->SetFillMethod(EFillMethod::Vertical);
    image->SetFillOrigin(1); // from the top down
    UIMesh column;
    image->Populate(column, Context());
    float minY = 1e9f;
    for (const UIVertex& v : column.Vertices())
        minY = std::min(minY, v.Position.y);
    // The fill amount is still 0.3 from the horizontal case. Measured from the top edge, that is
    // 50 - 0.3 * 100 = 20.
    EXPECT_NEAR(minY, 20.0f, 1e-4f);

    // Nine slices keep their borders' size and stretch the middle.
    Sprite sprite;
    sprite.Width = sprite.Height = 32;
    sprite.Pixels.assign(32 * 32 * 4, 255);
    image->SetSprite(&sprite);
    image->SetType(EImageType::Sliced);
    // The borders are in pixels of the 32 x 32 sprite: 8 at the sides, 4 at the bottom and top.
    // Here they keep the same size in the drawn rectangle.
    image->SetBorder({8, 4, 8, 4});
    UIMesh sliced;
    image->Populate(sliced, Context());
    // The nine parts share a grid of 4 x 4 vertices, and each part is two triangles, hence 9 * 6
    // indices.
    ASSERT_EQ(sliced.Vertices().size(), 16u);
    EXPECT_EQ(sliced.Indices().size(), 9u * 6u);
    // Vertices run along a row first, starting at the lower left: number 1 is one border to the
    // right, -100 + 8 = -92, and number 4 starts the next row, at -50 + 4 = -46.
    EXPECT_NEAR(sliced.Vertices()[1].Position.x, -92.0f, 1e-4f);
    EXPECT_NEAR(sliced.Vertices()[1].UV.x, 8.0f / 32.0f, 1e-5f);
    EXPECT_NEAR(sliced.Vertices()[4].Position.y, -46.0f, 1e-4f);
    // The parts together give the area of the whole rectangle, which a gap or an overlap between
    // slices would change.
    EXPECT_NEAR(sliced.Area(0, uint32_t(sliced.Indices().size())), 200.0f * 100.0f, 0.01f);
}

TEST_F(UIGraphicsTest, ColoursMultiplyThroughGroupsAndCrossFades) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel = MakeWidget("Panel", canvas, {0, 0}, {400, 300});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = MakeWidget("Image", panel, {0, 0}, {100, 100})->AddComponent<Image>();
    image->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
    // With a duration of zero the fade has to take effect at once: the frame is built straight
    // after it, with no Step in between to advance time.
    image->CrossFadeColor(Color{0.5f, 0.5f, 0.5f, 1.0f}, 0.0f, true, true);
    UISystem::Instance().BuildFrame();
    const UIMesh& mesh = UISystem::Instance().Mesh();
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // The image's colour times the fade's gives (0.5, 0.25, 0, 1), and the group's alpha then
    // halves only the last part. The four vertices are the image's alone, since the panel has no
    // graphic of its own.
    EXPECT_EQ(mesh.Vertices()[0].Color, PackColor(Color{0.5f, 0.25f, 0.0f, 0.5f}));

    // Nothing is drawn for a group faded out, but the widget stays in place.
    panel->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    UISystem::Instance().BuildFrame();
    EXPECT_TRUE(UISystem::Instance().Mesh().Vertices().empty());
}

// A keyboard player sees at once which widget has the focus, and a mouse player which one is under the pointer: a
// ring around it; a widget without either, or one switched off, has none.
TEST_F(UIGraphicsTest, FocusedAndHoveredWidgetsGetARing) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeWidget("Button", canvas, {0, 0}, {100, 50}); // at the screen's middle (400, 300)
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    Input& input = Input::Instance();
    // The pointer starts well away from the button, which covers x 350 to 450 and y 275 to 325,
    // and the Step lets that position take effect before the first case.
    input.InjectMouseMove({50, 50});
    Step();
    // The reference is kept for the whole test, and each BuildFrame changes what it shows. Reading
    // it before that call would show the previous frame.
    const UIMesh& mesh = UISystem::Instance().Mesh();
    // Points to the right of the button's edge at x = 450, in screen units: 4 out lies in the
    // band, 9 out in the dark line, and 12 out is past both.
    const Vector2 ring(400 + 50 + 4, 300), edge(400 + 50 + 9, 300), beyond(400 + 50 + 12, 300);
    struct Case {
        const char* what;
        bool selected;
        Vector2 mouse;
        bool ring;
    } cases[] = {
        {"plain", false, {50, 50}, false},       {"focused", true, {50, 50}, true},
        {"hovered", false, {400, 300}, true},    {"focused and hovered", true, {400, 300}, true},
        {"plain again", false, {50, 50}, false},
    };
    // The order matters: selection and pointer are set first, Step processes the pointer's move,
    // and only then is the mesh built. The last case repeats the first to show that the ring goes
    // away again.
    for (const Case& c : cases) {
        EventSystem::Current().SetSelectedObject(c.selected ? o : nullptr);
        input.InjectMouseMove(c.mouse);
        Step();
        UISystem::Instance().BuildFrame();
        EXPECT_EQ(Inside(mesh, ring), c.ring) << c.what;
        EXPECT_EQ(Inside(mesh, edge), c.ring) << c.what << ": the dark line outside the band";
        EXPECT_FALSE(Inside(mesh, beyond)) << c.what;
        float area = mesh.Area(0, uint32_t(mesh.Indices().size()));
        // With a ring the outline grows by 11 on every side: 100 + 22 = 122 wide and 50 + 22 = 72
        // high. That agrees with the points above, 9 being covered and 12 not.
        EXPECT_NEAR(area, c.ring ? 122.0f * 72.0f : 100.0f * 50.0f, 1.0f) << c.what;
    }

    // Switched off, it shows no ring even with the focus.
    EventSystem::Current().SetSelectedObject(o);
    // The pointer is still at {50, 50} from the last case, so only the focus could bring up a ring
    // here. Selecting the button again after it is switched off must not do so either.
    button->SetInteractable(false);
    o->GetComponent<Button>()->Select();
    UISystem::Instance().BuildFrame();
    EXPECT_FALSE(Inside(mesh, ring));
}

TEST_F(UIGraphicsTest, TextLayout_DrawsEveryCzechAndCyrillicLetter) {
    const char* texts[] = {
        "Příliš žluťoučký kůň úpěl ďábelské ódy",
        "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY",
        "Съешь же ещё этих мягких французских булок, да выпей чаю",
        "Гей, ґави ї є! Щастя, Україно",
    };
    TextSettings settings;
    settings.Font = DefaultFont();
    settings.FontSize = 20;
    // Overflow and a wide box keep each text on one line, so that the check of rising x positions
    // below is valid; a wrapped line would start again at the left.
    settings.HorizontalOverflow = EHorizontalOverflow::Overflow;
    ASSERT_NE(settings.Font, nullptr);
    TextLayout layout;
    for (const char* text : texts) {
        ASSERT_TRUE(layout.Layout(text, settings, {2000, 100}, 1.0f)) << text;
        std::u32string letters;
        // A space moves the pen but yields no glyph, so spaces are taken out of the expected text.
        // Punctuation stays in, as it is drawn.
        for (char32_t c : Decoded(text)) {
            if (c != U' ') letters += c;
        }
        std::u32string drawn;
        for (const LaidGlyph& g : layout.Glyphs()) {
            drawn += g.Codepoint;
            // A font without the letter could still give a glyph to draw, so the flag is checked
            // as well as the code point.
            EXPECT_FALSE(g.Glyph->Missing) << text << ": U+" << std::hex << uint32_t(g.Codepoint);
            EXPECT_TRUE(g.Glyph->InAtlas);
            EXPECT_GT(g.Max.x, g.Min.x);
        }
        EXPECT_EQ(drawn, letters) << text;
        EXPECT_EQ(layout.LineCount(), 1);
        // Letters go left to right without overlapping pens.
        for (size_t i = 1; i < layout.Glyphs().size(); ++i) {
            EXPECT_GT(layout.Glyphs()[i].Min.x, layout.Glyphs()[i - 1].Min.x) << text;
        }
    }
}

TEST_F(UIGraphicsTest, TextLayout_WrapsBetweenWordsAndBreaksLines) {
    TextSettings settings;
    settings.Font = DefaultFont();
    settings.FontSize = 18;
    // Lines below the box are kept, so the height cannot hide a mistake in wrapping.
    settings.VerticalOverflow = EVerticalOverflow::Overflow;
    TextLayout measure;
    // Measures a text on one unwrapped line with the same font and size, so the box widths below
    // follow from the font itself instead of fixed numbers. Callers add 1 to leave room for
    // rounding.
    auto width = [&](const char* s) {
        TextSettings one = settings;
        one.HorizontalOverflow = EHorizontalOverflow::Overflow;
        measure.Layout(s, one, {1000, 100}, 1.0f);
        return measure.Size().x;
    };
    TextLayout layout;
    // Room for two words a line.
    float box = width("Příliš žluťoučký") + 1.0f;
    ASSERT_TRUE(layout.Layout("Příliš žluťoučký kůň úpěl ďábelské ódy", settings, {box, 500}, 1.0f));
    ASSERT_EQ(layout.LineCount(), 3);
    // The space at which a line wraps belongs to neither line.
    EXPECT_EQ(layout.LineText(0), U"Příliš žluťoučký");
    EXPECT_EQ(layout.LineText(1), U"kůň úpěl");
    EXPECT_EQ(layout.LineText(2), U"ďábelské ódy");
    // A word wider than the box breaks inside.
    ASSERT_TRUE(layout.Layout("Съешь", settings, {width("Съ") + 1.0f, 500}, 1.0f));
    // Only the first piece is certain, as the widths of the remaining letters decide how many
    // lines follow. Joining all lines then shows that breaking a word loses and repeats nothing.
    ASSERT_GE(layout.LineCount(), 2);
    EXPECT_EQ(layout.LineText(0), U"Съ");
    std::u32string joined;
    for (int i = 0; i < layout.LineCount(); ++i)
        joined += layout.LineText(i);
    EXPECT_EQ(joined, U"Съешь");

    // "\n" breaks the line; a carriage return draws nothing and takes no room.
    TextLayout unix, windows;
    // This changes the shared settings, so it has to come after the wrapping checks. From here on
    // only a line break in the text can start a new line.
    settings.HorizontalOverflow = EHorizontalOverflow::Overflow;
    ASSERT_TRUE(unix.Layout("Dárek\nПодарок", settings, {400, 200}, 1.0f));
    ASSERT_TRUE(windows.Layout("Dárek\r\nПодарок\r", settings, {400, 200}, 1.0f));
    ASSERT_EQ(unix.LineCount(), 2);
    ASSERT_EQ(windows.Glyphs().size(), unix.Glyphs().size());
    // Equal positions, not just equal counts, show that the carriage returns do not move the pen,
    // whether before a line break or at the end of the text.
    for (size_t i = 0; i < unix.Glyphs().size(); ++i) {
        EXPECT_EQ(windows.Glyphs()[i].Min, unix.Glyphs()[i].Min);
        EXPECT_EQ(windows.Glyphs()[i].Codepoint, unix.Glyphs()[i].Codepoint);
    }
    EXPECT_LT(unix.Glyphs().back().Min.y, unix.Glyphs().front().Min.y); // the second line is lower
}

TEST_F(UIGraphicsTest, TextLayout_AlignsTruncatesAndFitsTheBox) {
    TextSettings settings;
    settings.Font = DefaultFont();
    settings.FontSize = 16;
    TextLayout left, right, centre;
    ASSERT_TRUE(left.Layout("Kůň", settings, {300, 100}, 1.0f));
    settings.Alignment = EAlignment::UpperRight;
    ASSERT_TRUE(right.Layout("Kůň", settings, {300, 100}, 1.0f));
    settings.Alignment = EAlignment::LowerCenter;
    ASSERT_TRUE(centre.Layout("Kůň", settings, {300, 100}, 1.0f));
    float shift = right.Glyphs()[0].Min.x - left.Glyphs()[0].Min.x;
    // Left aligned text starts at the box's left edge and right aligned text ends at its right
    // edge, so the distance between them is the box's width less the line's. Centring moves the
    // text by half of that.
    EXPECT_NEAR(shift, 300.0f - left.LineWidth(0), 1.0f);
    EXPECT_NEAR(centre.Glyphs()[0].Min.x - left.Glyphs()[0].Min.x, shift * 0.5f, 1.0f);
    EXPECT_LT(centre.Glyphs()[0].Min.y, left.Glyphs()[0].Min.y - 50.0f);
    // The bottom of the box is at y = 0, so text aligned to the bottom stays at or above it, give
    // or take a unit.
    EXPECT_GE(centre.Glyphs()[0].Min.y, -1.0f);

    // Lines that do not fit the box are left out, unless it may overflow.
    settings.Alignment = EAlignment::UpperLeft;
    TextLayout lines;
    // Asked for at size 16 to match the settings at a scale of 1; another size would give a height
    // that does not belong to the lines laid out below.
    float lineHeight = FontFace::Get(settings.Font, 16)->LineHeight();
    ASSERT_TRUE(lines.Layout("1\n2\n3\n4\n5", settings, {300, lineHeight * 2.5f}, 1.0f));
    // Two and a half line heights hold two whole lines; the third would be cut and is dropped
    // entirely.
    EXPECT_EQ(lines.LineCount(), 2);
    settings.VerticalOverflow = EVerticalOverflow::Overflow;
    ASSERT_TRUE(lines.Layout("1\n2\n3\n4\n5", settings, {300, lineHeight * 2.5f}, 1.0f));
    EXPECT_EQ(lines.LineCount(), 5);

    // Best fit takes the largest size whose lines fit.
    settings.BestFit = true;
    settings.MinSize = 8;
    settings.MaxSize = 60;
    TextLayout small, large;
    ASSERT_TRUE(small.Layout("Ďábelské ódy", settings, {120, 30}, 1.0f));
    ASSERT_TRUE(large.Layout("Ďábelské ódy", settings, {600, 200}, 1.0f));
    EXPECT_LT(small.FontSize(), large.FontSize());
    // The larger box has room to spare, so the size stops at MaxSize. The smaller box has to
    // settle between the two limits.
    EXPECT_EQ(large.FontSize(), 60);
    EXPECT_LE(small.Size().y, 30.0f);
    EXPECT_GT(small.FontSize(), 8);
}

// Fitting is stricter than having every line laid out: text that overflows the box does not fit
// even though nothing is dropped, and neither does a word broken in two, even with enough height
// for all its lines. Empty text fits any box, even one lower than a line.
TEST_F(UIGraphicsTest, TextLayout_TellsWhetherTheWholeTextFitsItsBox) {
    TextSettings settings;
    settings.Font = DefaultFont();
    settings.FontSize = 16;
    float lineHeight = FontFace::Get(settings.Font, 16)->LineHeight();
    struct Case {
        const char* what;
        const char* text;
        Vector2 box;
        EVerticalOverflow vertical;
        bool fits;
    } cases[] = {
        {"one short line", "Sníh", {300, 40}, EVerticalOverflow::Truncate, true},
        {"words wrapped onto lines that all fit",
         "one two three four",
         {60, lineHeight * 5},
         EVerticalOverflow::Truncate,
         true},
        {"the last line left out", "one two three four", {60, lineHeight * 1.5f}, EVerticalOverflow::Truncate, false},
        {"lines running out of the box",
         "one two three four",
         {60, lineHeight * 1.5f},
         EVerticalOverflow::Overflow,
         false},
        {"a word broken in two",
         "Nejneobhospodařovávatelnějšími",
         {60, lineHeight * 9},
         EVerticalOverflow::Truncate,
         false},
        {"nothing to show", "", {10, 1}, EVerticalOverflow::Truncate, true},
    };
    for (const Case& c : cases) {
        // Set again for each case, because the settings object is shared between them.
        settings.VerticalOverflow = c.vertical;
        TextLayout layout;
        ASSERT_TRUE(layout.Layout(c.text, settings, c.box, 1.0f)) << c.what;
        EXPECT_EQ(layout.FitsBox(), c.fits) << c.what;
    }
}

TEST_F(UIGraphicsTest, TextLayout_ScrolledTextShowsLaterLinesAndKeepsItsBoxFull) {
    TextSettings settings;
    settings.Font = DefaultFont();
    settings.FontSize = 16;
    float lineHeight = FontFace::Get(settings.Font, 16)->LineHeight();
    Vector2 box{300, lineHeight * 3.5f}; // three lines
    TextLayout layout;
    // The index counts from zero, so 2 skips "1" and "2" and the three lines shown are "3" to "5".
    settings.FirstLine = 2;
    ASSERT_TRUE(layout.Layout("1\n2\n3\n4\n5\n6", settings, box, 1.0f));
    EXPECT_EQ(layout.TotalLineCount(), 6);
    EXPECT_EQ(layout.FirstLine(), 2);
    ASSERT_EQ(layout.LineCount(), 3);
    EXPECT_EQ(layout.LineText(0), U"3");
    EXPECT_EQ(layout.LineText(2), U"5");
    // Lines scrolled out above and cut off below both mean that the box does not show the whole
    // text.
    EXPECT_FALSE(layout.FitsBox());

    // Past the end the last lines stay in the box.
    settings.FirstLine = 50;
    ASSERT_TRUE(layout.Layout("1\n2\n3\n4\n5\n6", settings, box, 1.0f));
    // The first line is held at the total less what the box holds, 6 - 3 = 3, so scrolling too far
    // never leaves empty room at the bottom.
    EXPECT_EQ(layout.FirstLine(), 3);
    EXPECT_EQ(layout.LineText(0), U"4");
    EXPECT_EQ(layout.LineText(2), U"6");
}

TEST_F(UIGraphicsTest, TextLayout_ScalesWithTheCanvasAndDecodesBadBytes) {
    TextSettings settings;
    settings.Font = DefaultFont();
    settings.FontSize = 20;
    TextLayout one, two;
    ASSERT_TRUE(one.Layout("Úpěl", settings, {400, 100}, 1.0f));
    ASSERT_TRUE(two.Layout("Úpěl", settings, {400, 100}, 2.0f));
    // The font size times the canvas scale: 20 * 2 = 40 pixels. The size of the layout stays in
    // canvas units, hence the nearly equal widths.
    EXPECT_EQ(two.Face()->PixelSize(), 40);        // drawn sharp at the screen's size
    EXPECT_NEAR(two.Size().x, one.Size().x, 3.0f); // but about as wide in canvas units

    EXPECT_EQ(Decoded("a\xC3\xA9"), U"a\u00E9");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one. The bad byte becomes one replacement character and the letter after it survives.
    EXPECT_EQ(Decoded("\xFF"
                      "b"),
              U"\uFFFDb");
    // A sequence cut off by the end of the text also gives a single replacement character.
    EXPECT_EQ(Decoded("\xC3"), U"\uFFFD");
    // All three bytes together become one replacement character, not one for each byte.
    EXPECT_EQ(Decoded("\xE0\x80\xAF"), U"\uFFFD"); // an overlong slash
}

TEST_F(UIGraphicsTest, LabelLaysOutAgainOnlyWhenSomethingChanged) {
    // A localized label supplies its text through the getter.
    class LocalizedLabel : public Text {
    public:
        std::string language = "Dárek";
        const std::string& GetText() const override { return language; }
    };
    SceneObject* canvas = MakeCanvas();
    auto* label = MakeWidget("Label", canvas, {0, 0}, {300, 40})->AddComponent<LocalizedLabel>();
    const TextLayout* first = &label->Layout();
    // The count is copied now, because the layout behind the pointer may be changed by the next
    // call to Layout.
    size_t glyphs = first->Glyphs().size();
    EXPECT_EQ(glyphs, 5u);
    // The text changes without any setter being called, so the label can notice it only by asking
    // GetText again when its layout is wanted. A label that relied on its setters alone would keep
    // the five old letters.
    label->language = "Подарок";
    EXPECT_EQ(label->Layout().Glyphs().size(), 7u);
    UISystem::Instance().BuildFrame();
    // Each letter is one quad of four vertices, and the canvas has nothing else to draw.
    EXPECT_EQ(UISystem::Instance().Mesh().Vertices().size(), 7u * 4u);
    EXPECT_EQ(UISystem::Instance().Mesh().Batches().back().Kind, ETextureKind::Atlas);
}

TEST_F(UIGraphicsTest, MissingFontOrPictureIsReportedAndDrawsWhatItCan) {
    // The capture has to start before the font is first used, or the single report would be
    // missed.
    LogCapture log;
    TextSettings settings;
    settings.Font = Assets::Load<Font>("fonts/NotAFont.bin");
    // Loading gives a font object even here; the failure appears only when a layout tries to use
    // it.
    ASSERT_NE(settings.Font, nullptr);
    TextLayout layout;
    EXPECT_FALSE(layout.Layout("Dárek", settings, {100, 100}, 1.0f));
    EXPECT_TRUE(layout.Glyphs().empty());
    EXPECT_EQ(log.Count("Cannot read the font \"fonts/NotAFont.bin\""), 1u);
    // The layout fails again, but the message count stays at one, so a broken label does not fill
    // the log on every frame.
    EXPECT_FALSE(layout.Layout("Dárek", settings, {100, 100}, 1.0f));
    EXPECT_EQ(log.Count("Cannot read the font"), 1u); // once per font

    ASSERT_NE(SceneManager::LoadScene("MissingAssets"), nullptr);
    EXPECT_TRUE(log.Contains("Missing asset \"sprites/no-such-picture.png\""));
    EXPECT_TRUE(log.Contains("Missing asset \"fonts/NoSuchFont.ttf\""));
    Step();
    UISystem::Instance().BuildFrame();
    // The picture without its sprite is a plain rectangle; the label without its font takes the default one.
    const UIMesh& mesh = UISystem::Instance().Mesh();
    // Both come from the shared atlas: one batch.
    ASSERT_EQ(mesh.Batches().size(), 1u);
    EXPECT_EQ(mesh.Batches()[0].Kind, ETextureKind::Atlas);
    // Four vertices for the picture's rectangle and four for each of the label's five letters.
    EXPECT_EQ(mesh.Vertices().size(), 4u + 5u * 4u);
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    // The rectangle comes first in the mesh and takes its colour from the atlas's white spot. That
    // is how it can share a batch with the letters.
    EXPECT_EQ(mesh.Vertices()[0].UV, Vector2(atlas.WhiteU(), atlas.WhiteV()));
}

// What Get has learned about a font, good or bad, stays until Forget is called. Whoever changes
// the Bytes of a font therefore has to forget it first, as done here between the steps.
TEST_F(UIGraphicsTest, FontMadeInMemoryIsReadAfreshOnceForgotten) {
    LogCapture log;
    Font font;
    font.Bytes = "not a font";
    EXPECT_EQ(FontFace::Get(&font, 16), nullptr);
    FontFace::Forget(&font);

    font.Bytes = DefaultFont()->Bytes;
    FontFace* face = FontFace::Get(&font, 16);
    ASSERT_NE(face, nullptr) << "a font once broken is read again after it is forgotten";
    // The face is used before the font is forgotten, not after.
    EXPECT_GT(face->GetGlyph(U'A').Advance, 0.0f);
    FontFace::Forget(&font);

    font.Bytes = "still not a font";
    EXPECT_EQ(FontFace::Get(&font, 16), nullptr) << "the forgotten face is not handed out again";
    // One message for each of the two broken contents: forgetting a font also lets it be reported
    // again.
    EXPECT_EQ(log.Count("Cannot read the font"), 2u);
    // The font is a local variable, so it is forgotten before it goes away and nothing is kept for
    // an object that no longer exists.
    FontFace::Forget(&font);
}

} // namespace
