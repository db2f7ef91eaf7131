/*
 * Works out where a widget lies by walking up to its outermost canvas and then placing each level
 * inside the one above. No placement is cached: each geometry query repeats the walk, so a change
 * to a parent shows at the next call, and several values are cheaper to read from one
 * GetPlacement. The size and position setters solve the same formulas backwards and store only the
 * size delta or the offset from the anchors. The pointers to other widgets on the object are
 * separate state, filled by Link.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

REGISTER_COMPONENT(RectTransform);

namespace {
constexpr int MAX_DEPTH = 64;

// A widget scaled to nothing has no inverse: points cannot be brought into it.
bool Invert(const glm::mat3& m, glm::mat3& out) {
    float det = glm::determinant(m);
    // The comparison is negated so that a determinant that is not a number fails too.
    if (!(std::fabs(det) > 1e-12f)) return false;
    out = glm::inverse(m);
    return true;
}

// The placement that an object without a RectTransform of its own hands to its children: its parent's.
Placement PlacementOf(const SceneObject& object) {
    const SceneObject* chain[MAX_DEPTH];
    int count = 0;
    for (const SceneObject* o = &object; o && count < MAX_DEPTH; o = o->Parent())
        chain[count++] = o;
    int root = -1;
    // Searches from the top down, so the outermost canvas wins and nested ones are placed like
    // ordinary widgets. Without a canvas, the walk starts from a default placement at the topmost
    // object gathered.
    for (int i = count - 1; i >= 0 && root < 0; --i) {
        if (chain[i]->GetComponent<Canvas>()) root = i;
    }
    Placement p;
    int start = count - 1;
    if (root >= 0) {
        chain[root]->GetComponent<Canvas>()->RootPlacement(p.Rect, p.Matrix);
        start = root - 1;
    }
    // An object without a RectTransform passes the placement on unchanged. When the object is
    // itself the root canvas, start is -1 and its RootPlacement is the result.
    for (int i = start; i >= 0; --i) {
        if (const RectTransform* rt = chain[i]->GetComponent<RectTransform>()) p = RectTransform::Place(*rt, p);
    }
    return p;
}
} // namespace

Placement RectTransform::Place(const RectTransform& child, const Placement& parent) {
    const Rect& r = parent.Rect;
    Vector2 anchorMin = r.Min() + r.Size() * child.m_AnchorMin;
    Vector2 anchorMax = r.Min() + r.Size() * child.m_AnchorMax;
    // In a parent 200 wide that starts at -100, anchors 0 and 1 with a size delta of -20 give a
    // size of 180. A pivot of 0.5 without an offset then lies at 0, and the own rectangle runs
    // from -90 to 90.
    Vector2 size = anchorMax - anchorMin + child.m_SizeDelta;
    Vector2 pivotAt = anchorMin + (anchorMax - anchorMin) * child.m_Pivot + child.m_AnchoredPosition;
    Placement p;
    p.Rect = Rect{-child.m_Pivot.x * size.x, -child.m_Pivot.y * size.y, size.x, size.y};
    // The parent's matrix times the move to the pivot and the widget's turn and scale, multiplied out: most widgets
    // do not turn, and the cosine and sine of no angle are one and the angle itself (signed zero included).
    float radians = child.m_Rotation.z * Math::DEG2RAD;
    float c = radians == 0.0f ? 1.0f : std::cos(radians), s = radians == 0.0f ? radians : std::sin(radians);
    Vector2 axisX = Vector2(c, s) * child.m_Scale.x;
    Vector2 axisY = Vector2(-s, c) * child.m_Scale.y;
    const glm::mat3& m = parent.Matrix;
    // The columns are the own x axis, the own y axis and the pivot's place, all in canvas space.
    p.Matrix[0] = m[0] * axisX.x + m[1] * axisX.y;
    p.Matrix[1] = m[0] * axisY.x + m[1] * axisY.y;
    p.Matrix[2] = m[0] * pivotAt.x + m[1] * pivotAt.y + m[2];
    return p;
}

Placement RectTransform::GetPlacement() const {
    return PlacementOf(*GetObject());
}

void RectTransform::SetSize(Vector2 size) {
    const SceneObject* parent = GetObject()->Parent();
    Vector2 parentSize = parent ? PlacementOf(*parent).Rect.Size() : Vector2(0.0f);
    // Takes off what the anchors already span: in a parent 400 wide, anchors 0.25 and 0.75 cover
    // 200, so a size of 300 stores a delta of 100.
    m_SizeDelta = size - parentSize * (m_AnchorMax - m_AnchorMin);
}

Vector2 RectTransform::Position() const {
    return Transform(GetPlacement().Matrix, Vector2(0.0f));
}

void RectTransform::SetPosition(Vector2 canvasPoint) {
    const SceneObject* parent = GetObject()->Parent();
    const Canvas* own = GetObject()->GetComponent<Canvas>();
    if (!parent || (own && own == RootCanvas())) return; // the screen places a root canvas
    glm::mat3 inverse;
    // Under a parent whose matrix has no inverse the position stays as it was.
    if (Invert(PlacementOf(*parent).Matrix, inverse)) SetLocalPosition(Transform(inverse, canvasPoint));
}

Vector2 RectTransform::LocalPosition() const {
    const SceneObject* parent = GetObject()->Parent();
    Placement p = parent ? PlacementOf(*parent) : Placement{};
    const Rect& r = p.Rect;
    Vector2 anchorMin = r.Min() + r.Size() * m_AnchorMin;
    Vector2 anchorMax = r.Min() + r.Size() * m_AnchorMax;
    // Has to match the pivot formula in Place, or SetLocalPosition would correct by the wrong
    // amount.
    return anchorMin + (anchorMax - anchorMin) * m_Pivot + m_AnchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 position) {
    // The anchors' share cancels out: at local position 20 with an offset of 5, a move to 50 makes
    // the offset 35.
    m_AnchoredPosition += position - LocalPosition();
}

void RectTransform::GetCorners(Vector2 corners[4]) const {
    Placement p = GetPlacement();
    Vector2 min = p.Rect.Min(), max = p.Rect.Max();
    corners[0] = Transform(p.Matrix, min);
    corners[1] = Transform(p.Matrix, Vector2(min.x, max.y));
    corners[2] = Transform(p.Matrix, max);
    corners[3] = Transform(p.Matrix, Vector2(max.x, min.y));
}

// The upright box around the turned corners: an unscaled square of 100 turned by 45 degrees gives
// a box about 141 wide.
Rect RectTransform::CanvasBounds() const {
    Vector2 c[4];
    GetCorners(c);
    Vector2 min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    Vector2 max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::MinMax(min, max);
}

// Tests in own units, so a turned widget is hit by its real shape and not by its CanvasBounds. One
// without an inverse contains no point.
bool RectTransform::ContainsCanvasPoint(Vector2 point) const {
    Placement p = GetPlacement();
    glm::mat3 inverse;
    return Invert(p.Matrix, inverse) && p.Rect.Contains(Transform(inverse, point));
}

// Zero, which is also the pivot, is returned when there is no inverse, so callers cannot tell the
// two cases apart.
Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    glm::mat3 inverse;
    return Invert(GetPlacement().Matrix, inverse) ? Transform(inverse, canvasPoint) : Vector2(0.0f);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const SceneObject* o = GetObject(); o; o = o->Parent()) {
        // The loop does not stop at the first canvas: each one further up replaces the one before.
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform* RectTransform::Require(Component& component) {
    SceneObject* object = component.GetObject();
    if (!object) return nullptr;
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    // Links again even when the transform was already there, since the calling widget may have
    // been added after it woke.
    rt->Link();
    return rt;
}

void RectTransform::Link() {
    const SceneObject* o = GetObject();
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        // Filled slots stay, so the first component of each kind is kept and repeated calls only
        // fill gaps. The casts accept derived classes too.
        if (!m_Graphic) m_Graphic = dynamic_cast<Graphic*>(c);
        if (!m_Group) m_Group = dynamic_cast<CanvasGroup*>(c);
        if (!m_LayoutGroup) m_LayoutGroup = dynamic_cast<LayoutGroup*>(c);
        if (!m_LayoutElement) m_LayoutElement = dynamic_cast<LayoutElement*>(c);
        if (!m_Selectable) m_Selectable = dynamic_cast<Selectable*>(c);
        if (!m_Canvas) m_Canvas = dynamic_cast<Canvas*>(c);
    }
}

void RectTransform::OnAwake() {
    Link();
}

void RectTransform::Fields(FieldVisitor& v) {
    Field(v, "AnchorMin", m_AnchorMin);
    Field(v, "AnchorMax", m_AnchorMax);
    Field(v, "Pivot", m_Pivot);
    Field(v, "AnchoredPosition", m_AnchoredPosition);
    Field(v, "SizeDelta", m_SizeDelta);
    Field(v, "Scale", m_Scale);
    Field(v, "Rotation", m_Rotation);
}

} // namespace engine
