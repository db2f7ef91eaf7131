/*
 * Turns a picture into triangles for the GUI mesh. Populate picks the texture, shrinks the
 * rectangle if the aspect is to be kept, and hands over to the simple, sliced or filled variant.
 * Each of them adds its vertices through an Emitter, which moves points to canvas space and swaps
 * in the white patch's coordinate when there is no sprite. Rectangles have y upwards while texture
 * rows run downwards, so v is flipped throughout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UIMesh.h"

namespace engine {

REGISTER_COMPONENT(Image);

namespace {
// Plain pictures (without a sprite) take the atlas's white patch, so they join the batches of text.
struct Emitter {
    // Held by reference, so an Emitter must not outlive the Populate call that made it.
    UIMesh& Mesh;
    const GraphicContext& Context;
    // Packed once in the constructor, as all vertices of a widget share one colour.
    uint32_t Color;
    bool Plain;
    Vector2 White;
    Emitter(UIMesh& m, const GraphicContext& c, bool isPlain)
        : Mesh(m), Context(c), Color(PackColor(c.Color)), Plain(isPlain),
          White(GlyphAtlas::Instance().WhiteU(), GlyphAtlas::Instance().WhiteV()) {}
    uint32_t Add(Vector2 local, Vector2 uv) const {
        return Mesh.AddVertex(RectTransform::Transform(Context.ToCanvas, local), Plain ? White : uv, Color);
    }
};

// The texture coordinate of a point of the rectangle when the whole picture covers it (rows run top down).
Vector2 UVAt(const Rect& r, Vector2 p) {
    // An empty side yields 0 rather than a division by zero.
    float u = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
    float v = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f;
    // The bottom edge gets v = 1 and the top edge v = 0; a point a quarter of the way up gets
    // 0.75.
    return Vector2(u, 1.0f - v);
}

// Degrees counterclockwise from the right, as SquareEdge's cosine and sine expect. Bottom, and any
// value outside the constants, falls to 270.
float OriginAngle(int origin) {
    switch (origin) {
    case Image::ORIGIN_RIGHT:
        return 0.0f;
    case Image::ORIGIN_TOP:
        return 90.0f;
    case Image::ORIGIN_LEFT:
        return 180.0f;
    default:
        return 270.0f;
    }
}

// Where a ray from the centre at `degrees` leaves the square [-1, 1]^2.
Vector2 SquareEdge(float degrees) {
    Vector2 d(std::cos(degrees * Math::DEG2RAD), std::sin(degrees * Math::DEG2RAD));
    // Dividing by the larger component puts that one on the edge at 1 or -1: 45 degrees gives (1,
    // 1), 30 degrees about (1, 0.58). It cannot be 0 for a unit vector.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}
} // namespace

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const Sprite* sprite = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    // The RectTransform is null until OnAwake has fetched it, so an earlier call changes nothing.
    if (!sprite || !rt) return;
    rt->SetSize(Vector2(float(sprite->Width), float(sprite->Height)));
}

Vector2 Image::PreferredSize() const {
    const Sprite* sprite = ActiveSprite();
    return sprite ? Vector2(float(sprite->Width), float(sprite->Height)) : Vector2(0.0f);
}

void Image::Populate(UIMesh& mesh, const GraphicContext& context) {
    const Sprite* sprite = ActiveSprite();
    // The texture is set before any vertex is added, also for a fill of 0 that then draws nothing.
    mesh.SetTexture(sprite ? ETextureKind::Sprite : ETextureKind::Atlas, sprite);
    Rect rect = context.Rect;
    if (m_PreserveAspect && sprite && sprite->Width > 0 && sprite->Height > 0 && rect.width > 0.0f &&
        rect.height > 0.0f) {
        float aspect = float(sprite->Width) / float(sprite->Height);
        // The rectangle is relative to the pivot, so its negative origin over its size gives the
        // pivot as a fraction: x = -50 with width 100 is 0.5.
        Vector2 pivot(-rect.x / rect.width, -rect.y / rect.height);
        if (aspect > rect.width / rect.height) {
            float h = rect.width / aspect;
            // Sharing the cut-off height by the pivot keeps the pivot point in place. A 2:1 sprite
            // in a 100 x 100 rectangle centred on its pivot becomes 50 high, and y goes from -50
            // to -25.
            rect.y += (rect.height - h) * pivot.y;
            rect.height = h;
        } else {
            float w = rect.height * aspect;
            rect.x += (rect.width - w) * pivot.x;
            rect.width = w;
        }
    }
    switch (m_Type) {
    case EImageType::Sliced:
        if (sprite) {
            // PopulateSliced reads the sprite without a check, hence the test above. It takes
            // context.Rect, so PreserveAspect has no effect on sliced pictures.
            PopulateSliced(mesh, context);
            return;
        }
        PopulateSimple(mesh, context, rect);
        return;
    case EImageType::Filled:
        PopulateFilled(mesh, context, rect);
        return;
    default:
        PopulateSimple(mesh, context, rect);
        return;
    }
}

void Image::PopulateSimple(UIMesh& mesh, const GraphicContext& context, Rect r) {
    Emitter e(mesh, context, ActiveSprite() == nullptr);
    // Corners go bottom left, top left, top right, bottom right, the same order as in the other
    // quads here.
    uint32_t a = e.Add(r.Min(), Vector2(0.0f, 1.0f));
    uint32_t b = e.Add(Vector2(r.x, r.y + r.height), Vector2(0.0f, 0.0f));
    uint32_t c = e.Add(r.Max(), Vector2(1.0f, 0.0f));
    uint32_t d = e.Add(Vector2(r.x + r.width, r.y), Vector2(1.0f, 1.0f));
    mesh.AddQuad(a, b, c, d);
}

void Image::PopulateSliced(UIMesh& mesh, const GraphicContext& context) {
    const Sprite* sprite = ActiveSprite();
    const Rect& r = context.Rect;
    float sw = float(std::max(sprite->Width, 1)), sh = float(std::max(sprite->Height, 1));
    float left = m_Border.x, bottom = m_Border.y, right = m_Border.z, top = m_Border.w;
    // Borders wider than the widget shrink together.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 30 and 30 in a width of 40 become 20 each, so the inner columns meet instead
        // of crossing.
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Uses the unshrunk borders, so a squeezed border still shows its whole part of the picture. A
    // border of 16 on a sprite 64 wide ends at u = 0.25.
    float us[4] = {0.0f, m_Border.x / sw, 1.0f - m_Border.z / sw, 1.0f};
    float vs[4] = {1.0f, 1.0f - m_Border.y / sh, m_Border.w / sh, 0.0f};
    Emitter e(mesh, context, ActiveSprite() == nullptr);
    // Neighbouring patches share their vertices: 16 points serve all 9 quads.
    uint32_t v[4][4];
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            v[y][x] = e.Add(Vector2(xs[x], ys[y]), Vector2(us[x], vs[y]));
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            mesh.AddQuad(v[y][x], v[y + 1][x], v[y + 1][x + 1], v[y][x + 1]);
    }
}

void Image::PopulateFilled(UIMesh& mesh, const GraphicContext& context, Rect r) {
    float f = m_FillAmount;
    if (f <= 0.0f) return;
    Emitter e(mesh, context, ActiveSprite() == nullptr);
    if (m_FillMethod == EFillMethod::Horizontal || m_FillMethod == EFillMethod::Vertical) {
        Rect part = r;
        if (m_FillMethod == EFillMethod::Horizontal) {
            part.width = r.width * f;
            // Origin 1 keeps the far edge fixed: width 200 at 0.25 draws the last 50 units.
            if (m_FillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * f;
            if (m_FillOrigin == 1) part.y = r.y + r.height - part.height;
        }
        Vector2 min = part.Min(), max = part.Max();
        // Coordinates are taken against the full rectangle, so the fill uncovers the picture
        // instead of squeezing it into the part.
        uint32_t a = e.Add(min, UVAt(r, min));
        uint32_t b = e.Add(Vector2(min.x, max.y), UVAt(r, Vector2(min.x, max.y)));
        uint32_t c = e.Add(max, UVAt(r, max));
        uint32_t d = e.Add(Vector2(max.x, min.y), UVAt(r, Vector2(max.x, min.y)));
        mesh.AddQuad(a, b, c, d);
        return;
    }

    // Radial: the part of the rectangle swept by a hand turning from the origin, in the rectangle's own square
    // measure (the corners sit at 45 degrees whatever its shape). A fan from the centre over the sweep's edge
    // points: its start, the corners it passes, its end.
    float start = OriginAngle(m_FillOrigin);
    // Angles grow counterclockwise, so a clockwise sweep subtracts.
    float direction = m_FillClockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * f;
    Vector2 centre = r.Center(), half = r.Size() * 0.5f;
    auto toRect = [&](Vector2 n) { return centre + n * half; };

    float cornerAt[4];
    int corners = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // How far the hand turns before it reaches this corner, brought into 0..360; the 720 keeps
        // the dividend positive. Clockwise from the bottom (270), the corner at 225 lies at 45 and
        // the one at 315 lies at 315.
        float along = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (along <= 0.0f || along >= sweep) continue;
        int k = corners++;
        // Insertion sort by sweep distance, since a clockwise hand meets the corners in the
        // opposite order to the list. Out of order, the fan's triangles would overlap.
        for (; k > 0 && cornerAt[k - 1] > along; --k)
            cornerAt[k] = cornerAt[k - 1];
        cornerAt[k] = along;
    }

    uint32_t c = e.Add(centre, UVAt(r, centre));
    Vector2 p = toRect(SquareEdge(start));
    uint32_t previous = e.Add(p, UVAt(r, p));
    // One triangle per corner passed plus one to the end of the sweep. Half a turn clockwise from
    // the bottom passes the two left corners and makes 3 triangles covering the left half; without
    // the corner points the edge would cut straight across.
    for (int i = 0; i <= corners; ++i) {
        float along = i < corners ? cornerAt[i] : sweep;
        Vector2 q = toRect(SquareEdge(start + direction * along));
        uint32_t next = e.Add(q, UVAt(r, q));
        mesh.AddTriangle(c, previous, next);
        previous = next;
    }
}

// The override sprite is not among the fields, so a visitor sees only the base sprite.
void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    Field(v, "Sprite", m_Sprite);
    Field(v, "Type", m_Type);
    Field(v, "FillMethod", m_FillMethod);
    Field(v, "FillOrigin", m_FillOrigin);
    Field(v, "FillClockwise", m_FillClockwise);
    Field(v, "FillAmount", m_FillAmount);
    Field(v, "Border", m_Border);
    Field(v, "PreserveAspect", m_PreserveAspect);
}

void Image::OnAwake() {
    Graphic::OnAwake();
    // Fields gives the visitor m_FillAmount itself, bypassing the clamp in SetFillAmount, so the
    // range is restored here.
    m_FillAmount = std::clamp(m_FillAmount, 0.0f, 1.0f);
}

} // namespace engine
