/*
 * Turns pointer drags, directional moves and direct calls into one clamped value, and shows it
 * through the anchors of a fill and a handle rectangle. A pointer position becomes a fraction of
 * the click area and a move becomes a step; both go through SetValue into Set, which clamps,
 * stores, redraws and then notifies. Set does nothing when the clamped value is unchanged, so
 * changes of range or direction must redraw by themselves. A press records the grab offset that
 * later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(Slider);

int Slider::Axis() const {
    return m_Direction == ESliderDirection::LeftToRight || m_Direction == ESliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return m_Direction == ESliderDirection::RightToLeft || m_Direction == ESliderDirection::TopToBottom;
}

float Slider::Clamped(float value) const {
    // The limits may come in either order. NaN or infinity becomes the lower one, because NaN
    // fails every comparison and would pass through the clamp.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    if (!std::isfinite(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return m_WholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float v = Clamped(value);
    if (v == m_Value) return;
    // Stored and drawn before the listeners run, so one that reads the slider back sees the new
    // state.
    m_Value = v;
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Slider::SetRange(float minValue, float maxValue) {
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    Set(m_Value, true);
    // Set returns early when the value itself stays the same, yet its fraction may have moved: 5
    // is 0.5 of 0..10 but 0.25 of 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. Swapped limits still work, as both differences turn
    // negative: 4 in 10..0 gives -6 / -10 = 0.6.
    if (m_MaxValue == m_MinValue) return 0.0f;
    return std::clamp((m_Value - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = Axis();
    if (m_FillRect) {
        Vector2 min(0.0f), max(1.0f);
        // Only the anchors along the axis change. At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1
        // when reversed.
        if (Reversed()) {
            min[axis] = 1.0f - t;
        } else {
            max[axis] = t;
        }
        m_FillRect->SetAnchors(min, max);
    }
    if (m_HandleRect) {
        Vector2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = Reversed() ? 1.0f - t : t;
        m_HandleRect->SetAnchors(min, max);
    }
}

RectTransform* Slider::ClickArea() const {
    // Measured in the parent because the handle and fill move with the value, which would shift
    // the scale during a drag. The slider's own rectangle is the last resort.
    const RectTransform* child = m_HandleRect ? m_HandleRect : m_FillRect;
    if (!child) return GetObject()->GetComponent<RectTransform>();
    const SceneObject* parent = child->GetObject()->Parent();
    RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return area ? area : GetObject()->GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& event) {
    RectTransform* area = ClickArea();
    if (!area) return;
    Rect r = area->GetRect();
    int axis = Axis();
    float size = r.Size()[axis];
    if (size <= 0.0f) return;
    // With an area starting at -100 and 200 wide, a local x of 50 gives 150 / 200 = 0.75.
    Vector2 local = area->CanvasToLocal(event.Position) - m_GrabOffset;
    float t = std::clamp((local[axis] - r.Min()[axis]) / size, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    if (!IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(event);
    // Cleared on each accepted press, so a press beside the handle brings the value straight to
    // the pointer.
    m_GrabOffset = Vector2(0.0f);
    RectTransform* area = ClickArea();
    if (m_HandleRect && area && m_HandleRect->ContainsCanvasPoint(event.Position)) {
        // Taken by the handle: it keeps its place under the finger instead of jumping to it.
        m_GrabOffset = area->CanvasToLocal(event.Position) - area->CanvasToLocal(m_HandleRect->Position());
        return;
    }
    UpdateDrag(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.UseDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (!IsActive() || !IsInteractable()) return;
    UpdateDrag(event);
}

void Slider::OnMove(AxisEventData& event) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(event);
        return;
    }
    float step = m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f;
    bool horizontal = Axis() == 0;
    float sign = 0.0f;
    if (horizontal && event.MoveDir == EMoveDirection::Right) sign = 1.0f;
    if (horizontal && event.MoveDir == EMoveDirection::Left) sign = -1.0f;
    if (!horizontal && event.MoveDir == EMoveDirection::Up) sign = 1.0f;
    if (!horizontal && event.MoveDir == EMoveDirection::Down) sign = -1.0f;
    // A move across the slider's axis is left to Selectable.
    if (sign == 0.0f) {
        Selectable::OnMove(event);
        return;
    }
    SetValue(m_Value + (Reversed() ? -sign : sign) * step);
    // Used up even when the value is already at its limit.
    event.Use();
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    Field(v, "MinValue", m_MinValue);
    Field(v, "MaxValue", m_MaxValue);
    Field(v, "WholeNumbers", m_WholeNumbers);
    Field(v, "Value", m_Value);
    Field(v, "Direction", m_Direction);
    Field(v, "FillRect", m_FillRect);
    Field(v, "HandleRect", m_HandleRect);
}

void Slider::OnAwake() {
    Selectable::OnAwake();
    // Fields hands out m_Value without passing through Set, so it is brought into range here, with
    // no notification.
    m_Value = Clamped(m_Value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Set draws only on a change, so the starting value has to be drawn here.
    UpdateVisuals();
}

} // namespace engine
