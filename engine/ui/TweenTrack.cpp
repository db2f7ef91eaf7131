/*
 * Animates one value of one object by packing any kind of value into a Vector4. Start reads the
 * current value and works out both ends once, and Apply blends between them and writes the result
 * back. Apply does nothing until a Start has succeeded. Read and Write must choose the same
 * component for each kind, or the motion would start from a value it does not change.
 */
#include "engine/ui/TweenTrack.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenTrack::ValueFields(FieldVisitor& v) {
    Field(v, "Kind", Kind);
    Field(v, "Target", Target);
    Field(v, "To", To);
    Field(v, "ToAlpha", ToAlpha);
    Field(v, "ToColor", ToColor);
    Field(v, "Relative", Relative);
    Field(v, "From", From);
    Field(v, "Ease", Ease);
    Field(v, "Duration", Duration);
}

void TweenTrack::Fields(FieldVisitor& v) {
    ValueFields(v);
    Field(v, "Delay", Delay);
    Field(v, "Join", Join);
}

SceneObject* TweenTrack::TargetOf(SceneObject& owner) const {
    // Checked before Target, because falling back to the owner would animate the wrong object.
    if (m_Lost) return nullptr;
    return Target ? Target : &owner;
}

void TweenTrack::Report(SceneObject& object, const char* need) {
    // A failed Start is tried again on later evaluations, so this keeps the log to one line per
    // track.
    if (m_Reported) return;
    m_Reported = true;
    Log::Error("Tween on \"" + object.Path() + "\": " + need);
}

bool TweenTrack::Read(SceneObject& o, Vector4& value) {
    // A RectTransform takes precedence over the plain transform, and its positions have only x and
    // y.
    RectTransform* rt = o.GetComponent<RectTransform>();
    Transform& t = o.GetTransform();
    switch (Kind) {
    case ETweenKind::Move:
        value = rt ? Vector4(rt->Position(), 0.0f, 0.0f) : Vector4(t.Position(), 0.0f);
        return true;
    case ETweenKind::LocalMove:
        value = rt ? Vector4(rt->LocalPosition(), 0.0f, 0.0f) : Vector4(t.LocalPosition(), 0.0f);
        return true;
    case ETweenKind::AnchoredMove:
        if (!rt) return Report(o, "an anchored move needs a RectTransform"), false;
        value = Vector4(rt->AnchoredPosition(), 0.0f, 0.0f);
        return true;
    case ETweenKind::Scale:
        value = Vector4(rt ? rt->Scale() : t.LocalScale(), 0.0f);
        return true;
    case ETweenKind::Rotate:
        value = Vector4(rt ? rt->Rotation() : t.LocalEulerAngles(), 0.0f);
        return true;
    case ETweenKind::Alpha:
        // A CanvasGroup wins over a Graphic on the same object; Write tests them in the same
        // order.
        if (const CanvasGroup* g = o.GetComponent<CanvasGroup>()) {
            value = Vector4(g->Alpha(), 0.0f, 0.0f, 0.0f);
            return true;
        }
        if (const Graphic* g = o.GetComponent<Graphic>()) {
            value = Vector4(g->GetColor().a, 0.0f, 0.0f, 0.0f);
            return true;
        }
        return Report(o, "an alpha tween needs a CanvasGroup or a picture"), false;
    case ETweenKind::Color:
        if (const Graphic* g = o.GetComponent<Graphic>()) {
            const Color& c = g->GetColor();
            value = Vector4(c.r, c.g, c.b, c.a);
            return true;
        }
        return Report(o, "a colour tween needs a picture or a text label"), false;
    }
    return false;
}

void TweenTrack::Write(SceneObject& o, const Vector4& v) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    Transform& t = o.GetTransform();
    switch (Kind) {
    case ETweenKind::Move:
        if (rt) {
            rt->SetPosition(Vector2(v));
        } else {
            t.SetPosition(Vector3(v));
        }
        break;
    case ETweenKind::LocalMove:
        if (rt) {
            rt->SetLocalPosition(Vector2(v));
        } else {
            t.SetLocalPosition(Vector3(v));
        }
        break;
    case ETweenKind::AnchoredMove:
        if (rt) rt->SetAnchoredPosition(Vector2(v));
        break;
    case ETweenKind::Scale:
        if (rt) {
            rt->SetScale(Vector3(v));
        } else {
            t.SetLocalScale(Vector3(v));
        }
        break;
    case ETweenKind::Rotate:
        if (rt) {
            rt->SetRotation(Vector3(v));
        } else {
            t.SetLocalEulerAngles(Vector3(v));
        }
        break;
    case ETweenKind::Alpha:
        if (CanvasGroup* g = o.GetComponent<CanvasGroup>()) {
            g->SetAlpha(v.x);
        } else if (Graphic* g = o.GetComponent<Graphic>()) {
            g->SetAlpha(v.x);
        }
        break;
    case ETweenKind::Color:
        if (Graphic* g = o.GetComponent<Graphic>()) g->SetColor(Color{v.x, v.y, v.z, v.w});
        break;
    }
}

void TweenTrack::Start(SceneObject& owner) {
    // Reading again in a later run would pick up a value already animated, and a relative goal
    // would be added a second time.
    if (m_Captured) return;
    SceneObject* o = TargetOf(owner);
    // Leaves the track uncaptured on failure, so a component added later is still picked up.
    if (!o || !Read(*o, m_Start)) return;
    Vector4 goal(To, 0.0f);
    if (Kind == ETweenKind::Alpha) goal = Vector4(ToAlpha, 0.0f, 0.0f, 0.0f);
    if (Kind == ETweenKind::Color) goal = Vector4(ToColor.r, ToColor.g, ToColor.b, ToColor.a);
    if (Kind == ETweenKind::Move || Kind == ETweenKind::LocalMove || Kind == ETweenKind::AnchoredMove) {
        // Read gives these positions a z of 0, so the z of To is dropped as well.
        if (Kind == ETweenKind::AnchoredMove || o->GetComponent<RectTransform>()) goal.z = 0.0f;
    }
    m_End = Relative ? m_Start + goal : goal;
    // Swapped after the relative sum: from 10 with a relative To of 5, the ends are 10 and 15, and
    // the track plays from 15 to 10.
    if (From) std::swap(m_Start, m_End);
    m_Captured = true;
}

void TweenTrack::Apply(SceneObject& owner, float t, int increments) {
    SceneObject* o = TargetOf(owner);
    if (!o || !m_Captured) return;
    // Whole runs add to the progress: from 10 to 15, half eased with two increments gives 2.5, so
    // the value is 10 + 5 * 2.5 = 22.5.
    float eased = Ease::Evaluate(Ease, t) + float(increments);
    Write(*o, m_Start + (m_End - m_Start) * eased);
}

void TweenTrack::Forget(const SceneObject& object) {
    // Target itself stays set, since a null Target means the owner. The mark is not undone, so the
    // track remains idle from here on.
    if (Target == &object) m_Lost = true;
}

} // namespace engine
