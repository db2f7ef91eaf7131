/*
 * Keeps the running GUI: registered canvases, tweens and fades, plus the lists that each pass
 * rebuilds. A pass sorts the active root canvases, then walks each hierarchy depth first, placing
 * widgets and appending hit areas and navigable widgets to flat lists that the canvases share; a
 * drawing pass also fills the mesh. Pointer and focus queries read those lists backwards by
 * canvas, because what is drawn last lies on top. Adding or removing a canvas sets a dirty flag,
 * and the queries run a fresh layout when they find it set. In a frame, events are handled on a
 * current layout, and rendering passes the mesh to the overlay with one entry per canvas in the
 * same order.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/FrameStats.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TweenBase.h"
#include "engine/ui/internal/UIOverlay.h"

namespace engine {

// What a widget hands down to its children. Walk copies it at every level, so a change made for
// one branch never reaches its siblings.
struct UISystem::WalkState {
    engine::Placement Placement;
    float Alpha = 1.0f;
    bool Blocks = true;
    bool Interactable = true;
    float PixelScale = 1.0f;
};

namespace {
// Caps the levels in a key, the object itself included, so that a key is a plain value with no
// memory of its own.
constexpr int KEY_DEPTH = 24;

// Where a canvas stands in the hierarchy: its scene, then the sibling index of each ancestor from the root.
struct HierarchyKey {
    int Scene = 0;
    int Depth = 0;
    std::array<int, KEY_DEPTH> Path{};
};

// Climbs from the object to its root, collecting sibling indices leaf first, then flips them so
// that comparison starts at the root. The third child of the first root collects {2, 0} and gets
// the path {0, 2}. An object whose scene is not in the world's list keeps SceneCount() as its
// scene and so sorts after those that are.
HierarchyKey KeyOf(const SceneObject& object) {
    HierarchyKey key;
    World& world = World::Instance();
    key.Scene = int(world.SceneCount());
    for (size_t i = 0; i < world.SceneCount(); ++i) {
        if (world.GetScene(i) == object.GetScene()) key.Scene = int(i);
    }
    std::array<int, KEY_DEPTH> reversed{};
    int n = 0;
    for (const SceneObject* o = &object; o && n < KEY_DEPTH; o = o->Parent())
        reversed[size_t(n++)] = o->SiblingIndex();
    key.Depth = n;
    for (int i = 0; i < n; ++i)
        key.Path[size_t(i)] = reversed[size_t(n - 1 - i)];
    return key;
}

// Gives the order of a depth-first walk: the first differing index decides, and when one path is
// the start of the other the ancestor comes first. So {0, 2} sorts before {0, 2, 1}, which sorts
// before {0, 3}.
bool HierarchyLess(const HierarchyKey& a, const HierarchyKey& b) {
    if (a.Scene != b.Scene) return a.Scene < b.Scene;
    for (int i = 0; i < std::min(a.Depth, b.Depth); ++i) {
        if (a.Path[size_t(i)] != b.Path[size_t(i)]) return a.Path[size_t(i)] < b.Path[size_t(i)];
    }
    return a.Depth < b.Depth;
}

// A band of `width` around the rectangle, outside it: four quads of the atlas's white patch.
void AddBand(UIMesh& mesh, const glm::mat3& toCanvas, Rect r, float width, uint32_t color) {
    Vector2 white(GlyphAtlas::Instance().WhiteU(), GlyphAtlas::Instance().WhiteV());
    // The bottom and top strips take the corners and the side strips only the height of r, so no
    // two quads overlap and a translucent colour is not blended twice. For a 100 x 50 rectangle at
    // (10, 20) and width 2, the bottom strip is {8, 18, 104, 2} and the left one {8, 20, 2, 50}.
    float x0 = r.x - width, full = r.width + 2.0f * width;
    const Rect sides[] = {
        {x0, r.y - width, full, width},        // bottom
        {x0, r.y + r.height, full, width},     // top
        {x0, r.y, width, r.height},            // left
        {r.x + r.width, r.y, width, r.height}, // right
    };
    for (const Rect& q : sides) {
        auto at = [&](float x, float y) {
            return mesh.AddVertex(RectTransform::Transform(toCanvas, {x, y}), white, color);
        };
        mesh.AddQuad(at(q.x, q.y), at(q.x, q.y + q.height), at(q.x + q.width, q.y + q.height), at(q.x + q.width, q.y));
    }
}

void PopulateOutline(UIMesh& mesh, const Placement& placement, const FocusOutline& outline, float alpha) {
    Color color = outline.Color, edge = outline.Edge;
    color.a *= alpha;
    edge.a *= alpha;
    // A fully faded main band drops the edge band as well.
    if (color.a <= 0.0f) return;
    mesh.SetTexture(ETextureKind::Atlas);
    AddBand(mesh, placement.Matrix, placement.Rect, outline.Width, PackColor(color));
    if (outline.EdgeWidth <= 0.0f) return;
    // The edge starts where the first band ends: with Width 3, a rectangle 100 wide becomes 106
    // wide before the second band goes round it.
    Rect outer = placement.Rect;
    outer.x -= outline.Width;
    outer.y -= outline.Width;
    outer.width += 2.0f * outline.Width;
    outer.height += 2.0f * outline.Width;
    AddBand(mesh, placement.Matrix, outer, outline.EdgeWidth, PackColor(edge));
}

bool Invert(const glm::mat3& m, glm::mat3& out) {
    float det = glm::determinant(m);
    // Written as a negated comparison so that a NaN determinant fails too. A widget scaled to zero
    // has no inverse, and Walk then records no hit area for it.
    if (!(std::fabs(det) > 1e-12f)) return false;
    out = glm::inverse(m);
    return true;
}
} // namespace

UISystem& UISystem::Instance() {
    // Lives as long as the process: objects freed late in the run still find it.
    static UISystem* system = [] {
        auto* s = new UISystem();
        Service::Add(s);
        InputScript::SetWidgetLocator(s);
        return s;
    }();
    return *system;
}

UISystem::UISystem() : m_Overlay(std::make_unique<UIOverlay>()) {
    m_Canvases.reserve(16);
    m_Order.reserve(16);
    m_Frames.reserve(16);
    m_Hits.reserve(512);
    m_Navigable.reserve(128);
    m_Tweens.reserve(64);
    m_Fades.reserve(64);
    m_DrawCanvases.reserve(16);
    SceneObject::AddDestroyListener(&UISystem::ObjectDestroyed);
}

// Defined here because the unique_ptr member needs the complete UIOverlay type, which the header
// only declares.
UISystem::~UISystem() = default;

// Runs for each destroyed scene object, so that neither the event state nor a registered tween
// keeps a reference to it.
void UISystem::ObjectDestroyed(SceneObject& object) {
    UISystem& ui = Instance();
    ui.m_Events.ForgetObject(object);
    for (TweenBase* t : ui.m_Tweens)
        t->ForgetObject(object);
}

void UISystem::AddCanvas(Canvas* canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end()) m_Canvases.push_back(canvas);
    m_Dirty = true;
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(m_Canvases, canvas);
    // Also leaves the drawing order at once, so DrawnCanvases() does not return the removed canvas
    // before the next sort.
    std::erase(m_Order, canvas);
    m_Dirty = true;
}

void UISystem::AddTween(TweenBase* tween) {
    if (std::find(m_Tweens.begin(), m_Tweens.end(), tween) == m_Tweens.end()) m_Tweens.push_back(tween);
}

void UISystem::RemoveTween(TweenBase* tween) {
    std::erase(m_Tweens, tween);
}

void UISystem::AddFade(Graphic* graphic) {
    if (std::find(m_Fades.begin(), m_Fades.end(), graphic) == m_Fades.end()) m_Fades.push_back(graphic);
}

void UISystem::RemoveFade(Graphic* graphic) {
    std::erase(m_Fades, graphic);
}

void UISystem::SetWorldView(const glm::mat4& viewProjection) {
    m_WorldView = viewProjection;
    m_HasWorldView = true;
}

// Rebuilds m_Order from the bottom canvas to the top one. Only active roots enter it; a nested
// canvas is reached through its root's walk. The static list keeps its capacity between calls. A
// world canvas with sort order 9 and overlays with 5 and 1 come out as world, 1, 5.
void UISystem::SortCanvases() {
    struct Entry {
        engine::Canvas* Canvas;
        HierarchyKey Key;
    };
    static std::vector<Entry> entries;
    entries.clear();
    for (Canvas* c : m_Canvases) {
        if (c->IsActiveAndEnabled() && c->IsRoot()) entries.push_back(Entry{c, KeyOf(*c->GetObject())});
    }
    // World-space canvases are part of the 3D view; overlays go on top of it by sort order. A handful of
    // canvases: an insertion sort, which needs no memory.
    auto less = [](const Entry& a, const Entry& b) {
        bool aWorld = a.Canvas->RenderMode() == ERenderMode::WorldSpace;
        bool bWorld = b.Canvas->RenderMode() == ERenderMode::WorldSpace;
        if (aWorld != bWorld) return aWorld;
        if (a.Canvas->SortOrder() != b.Canvas->SortOrder()) return a.Canvas->SortOrder() < b.Canvas->SortOrder();
        return HierarchyLess(a.Key, b.Key);
    };
    for (size_t i = 1; i < entries.size(); ++i) {
        for (size_t k = i; k > 0 && less(entries[k], entries[k - 1]); --k)
            std::swap(entries[k], entries[k - 1]);
    }
    m_Order.clear();
    for (const Entry& e : entries)
        m_Order.push_back(e.Canvas);
}

// Visits an object before its children and the children in sibling order, so triangles and hits
// are appended from back to front. An inactive object ends its whole branch. With geometry false
// the mesh is left alone, but hits and navigable widgets are still gathered.
void UISystem::Walk(SceneObject& object, const WalkState& parent, CanvasFrame& frame, bool geometry) {
    if (!object.ActiveInHierarchy()) return;
    WalkState s = parent;
    Selectable* outlined = nullptr;
    RectTransform* rt = object.GetComponent<RectTransform>();
    bool root = frame.Canvas->GetObject() == &object;
    // The canvas object's own placement came from RootPlacement in Pass and must not be computed
    // again from a parent.
    if (rt && !root) s.Placement = RectTransform::Place(*rt, parent.Placement);
    if (rt) {
        if (CanvasGroup* g = rt->GetGroup(); g && g->IsActiveAndEnabled()) {
            // Alpha multiplies down the tree, so a group at 0.5 inside another at 0.5 draws at
            // 0.25. The two flags can only be switched off: a group cannot give back what an outer
            // one has denied.
            s.Alpha *= g->Alpha();
            s.Blocks = s.Blocks && g->BlocksRaycasts();
            s.Interactable = s.Interactable && g->Interactable();
        }
        if (LayoutGroup* layout = rt->GetLayoutGroup(); layout && layout->IsActiveAndEnabled()) {
            // Must come before the child loop, so that the children are placed after the group has
            // arranged them.
            layout->Arrange(s.Placement.Rect);
        }
        if (Selectable* sel = rt->GetSelectable(); sel && sel->IsActiveAndEnabled()) {
            // Set before the calls below, so the widget knows its groups' state when it is asked
            // about its outline and whether it is interactable.
            sel->SetGroupsAllowInteraction(s.Interactable);
            if (geometry && sel->ShowsOutline()) outlined = sel;
            if (sel->Navigation() != ENavigation::None && sel->Interactable() && s.Interactable)
                m_Navigable.push_back(sel);
        }
        if (Graphic* g = rt->GetGraphic(); g && g->IsActiveAndEnabled()) {
            if (geometry) {
                Color color = g->DrawColor(s.Alpha);
                if (color.a > 0.0f)
                    g->Populate(m_Mesh, GraphicContext{s.Placement.Matrix, s.Placement.Rect, color, s.PixelScale});
            }
            glm::mat3 inverse;
            // Does not depend on the draw colour: a fully transparent graphic that is a raycast
            // target still catches the pointer. The inverse is kept so that Raycast can test a
            // point in the widget's own units.
            if (g->RaycastTarget() && s.Blocks && Invert(s.Placement.Matrix, inverse)) {
                m_Hits.push_back(Hit{g, &object, inverse, s.Placement.Rect});
            }
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Walk(*object.Child(i), s, frame, geometry);
    // Comes after the children so that the outline lies over them.
    if (outlined) PopulateOutline(m_Mesh, s.Placement, outlined->Outline(), s.Alpha);
}

// The shared lists are emptied here and each frame notes its own slice: if the first canvas adds 5
// hits it holds 0 to 4, and the next one starts at 5.
void UISystem::Pass(bool geometry) {
    SortCanvases();
    m_Hits.clear();
    m_Navigable.clear();
    m_Frames.clear();
    if (geometry) m_Mesh.Clear();
    for (size_t i = 0; i < m_Order.size(); ++i) {
        Canvas* canvas = m_Order[i];
        CanvasFrame frame;
        frame.Canvas = canvas;
        frame.World = canvas->RenderMode() == ERenderMode::WorldSpace;
        frame.ToWorld = frame.World ? canvas->CanvasToWorld() : glm::mat4(1.0f);
        frame.FirstHit = m_Hits.size();
        frame.FirstNavigable = m_Navigable.size();
        // This index is also the canvas's place in m_Frames and later in m_DrawCanvases; the
        // overlay relies on it to match batches to canvases.
        if (geometry) m_Mesh.BeginCanvas(int(i));
        WalkState root;
        canvas->RootPlacement(root.Placement.Rect, root.Placement.Matrix);
        root.PixelScale = canvas->ScaleFactor();
        Walk(*canvas->GetObject(), root, frame, geometry);
        frame.HitCount = m_Hits.size() - frame.FirstHit;
        frame.NavigableCount = m_Navigable.size() - frame.FirstNavigable;
        m_Frames.push_back(frame);
    }
    // Cleared last, so marks set while the walk arranges widgets do not ask for another pass.
    m_Dirty = false;
}

void UISystem::Layout() {
    Pass(false);
}

void UISystem::BuildFrame() {
    Pass(true);
}

SceneObject* UISystem::Raycast(Vector2 screenPoint, Graphic** graphic) {
    if (m_Dirty) Layout();
    for (size_t f = m_Frames.size(); f-- > 0;) {
        const CanvasFrame& frame = m_Frames[f];
        Vector2 p = screenPoint;
        if (frame.World) {
            if (!m_HasWorldView) continue;
            // The pointer's ray through the camera, met with the canvas plane.
            glm::mat4 inverse = glm::inverse(m_WorldView * frame.ToWorld);
            // Maps pixels to the -1 to 1 range of clip space: x = 960 on a screen 1280 wide gives
            // 0.5.
            Vector2 ndc(2.0f * screenPoint.x / float(Screen::Width()) - 1.0f,
                        2.0f * screenPoint.y / float(Screen::Height()) - 1.0f);
            glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
            glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
            if (nearPoint.w == 0.0f || farPoint.w == 0.0f) continue;
            glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
            // Both ends at the same depth mean that the ray runs parallel to the canvas plane z =
            // 0 and never meets it.
            if (std::fabs(a.z - b.z) < 1e-9f) continue;
            // The fraction of the way from a to b at which z reaches 0: with a.z = 2 and b.z = -6
            // it is 0.25. Outside 0 to 1 the plane is met before the near plane or beyond the far
            // one.
            float t = a.z / (a.z - b.z);
            if (t < 0.0f || t > 1.0f) continue;
            p = Vector2(a + (b - a) * t);
        }
        for (size_t i = frame.FirstHit + frame.HitCount; i-- > frame.FirstHit;) {
            const Hit& hit = m_Hits[i];
            if (!hit.Graphic->Hits(hit.Rect, RectTransform::Transform(hit.Inverse, p))) continue;
            if (graphic) *graphic = hit.Graphic;
            return hit.Object;
        }
    }
    if (graphic) *graphic = nullptr;
    return nullptr;
}

bool UISystem::WorldCanvasToScreen(const Canvas& canvas, Vector2 canvasPoint, Vector2& screen) const {
    if (!m_HasWorldView) return false;
    glm::vec4 clip = m_WorldView * canvas.CanvasToWorld() * glm::vec4(canvasPoint, 0.0f, 1.0f);
    // At or behind the camera w is not positive, and dividing by it would mirror the point onto
    // the screen.
    if (clip.w <= 0.0f) return false;
    Vector2 ndc = Vector2(clip) / clip.w;
    screen = (ndc + 1.0f) * 0.5f * Vector2(float(Screen::Width()), float(Screen::Height()));
    return true;
}

bool UISystem::FindWidgetPoint(std::string_view path, Vector2& point, std::string& why) {
    World& world = World::Instance();
    SceneObject* object = nullptr;
    // Stops at the first scene that has the path; the persistent objects are searched only after
    // all the scenes.
    for (size_t i = 0; i < world.SceneCount() && !object; ++i)
        object = world.GetScene(i)->FindPath(path);
    if (!object) object = world.Persistent().FindPath(path);
    if (!object) {
        why = "there is no object at that path";
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        why = "the object is not active";
        return false;
    }
    const RectTransform* rt = object->GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    if (!canvas) {
        why = "the object is not a widget on a canvas";
        return false;
    }
    Placement p = rt->GetPlacement();
    Vector2 centre = RectTransform::Transform(p.Matrix, p.Rect.Center());
    if (canvas->RenderMode() == ERenderMode::ScreenSpaceOverlay) {
        point = centre;
        return true;
    }
    if (!WorldCanvasToScreen(*canvas, centre, point)) {
        why = "its world-space canvas is not in view";
        return false;
    }
    return true;
}

Selectable* UISystem::FirstSelectable(const SceneObject* within) {
    // Also keeps the loop sound: IsReachable calls Raycast, which would rebuild m_Navigable under
    // it if the layout were still dirty.
    if (m_Dirty) Layout();
    for (size_t f = m_Frames.size(); f-- > 0;) {
        const CanvasFrame& frame = m_Frames[f];
        for (size_t i = frame.FirstNavigable; i < frame.FirstNavigable + frame.NavigableCount; ++i) {
            const SceneObject& widget = *m_Navigable[i]->GetObject();
            if ((!within || widget.IsDescendantOf(within)) && IsReachable(widget)) return m_Navigable[i];
        }
    }
    return nullptr;
}

bool UISystem::IsReachable(const SceneObject& widget) {
    const RectTransform* rt = widget.GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    if (!canvas || !widget.ActiveInHierarchy()) return false;
    // A canvas in the world is met by the camera's ray, which moves with the player: nothing covers it for good.
    if (canvas->RenderMode() != ERenderMode::ScreenSpaceOverlay) return true;
    Placement p = rt->GetPlacement();
    SceneObject* hit = Raycast(RectTransform::Transform(p.Matrix, p.Rect.Center()));
    // The ray often meets a child, such as a label on a button, and that counts as reaching the
    // widget.
    return hit && hit->IsDescendantOf(&widget);
}

void UISystem::BeginFrame() {
    // Events must meet widgets where they are now, including changes made since the last render.
    if (m_Dirty) Layout();
    m_Events.Process();
}

// Takes both clocks from Time instead of the argument and hands both to every tween and fade.
void UISystem::Animate(float /*dt*/) {
    float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < m_Tweens.size(); ++i)
        m_Tweens[i]->Advance(scaled, unscaled);
    for (size_t i = 0; i < m_Fades.size();) {
        if (m_Fades[i]->AdvanceFade(scaled, unscaled)) {
            ++i;
        } else {
            // A finished fade is replaced by the last one and i stays put, so the moved one still
            // gets its turn: when A ends in [A, B, C] the list becomes [C, B] and C is next.
            m_Fades[i] = m_Fades.back();
            m_Fades.pop_back();
        }
    }
}

void UISystem::Render() {
    GUITimer timer;
    // Without GL nothing draws the triangles: only the layout that taps and focus need.
    if (!Screen::HasGL()) {
        Layout();
        return;
    }
    BuildFrame();
    m_DrawCanvases.clear();
    for (const CanvasFrame& f : m_Frames) {
        // One entry per frame, in order and with no gaps, since batches name their canvas by
        // index.
        m_DrawCanvases.push_back(UICanvasDraw{f.ToWorld, f.World, f.Canvas->GetObject()->Layer()});
    }
    m_Overlay->Submit(m_Mesh, m_DrawCanvases);
}

} // namespace engine
