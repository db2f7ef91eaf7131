#pragma once
// A value between a minimum and a maximum set by dragging a handle (the look sensitivity, the music volume): its
// fill and handle follow the value, and its listeners are called with every change. Left and right (or up and
// down) move it by a tenth of its range, or by one for whole numbers.
#include <span>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class ESliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline std::span<const EnumEntry> EnumTable(ESliderDirection) {
    static const EnumEntry table[] = {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    return table;
}

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float Value() const { return m_Value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float MinValue() const { return m_MinValue; }
    float MaxValue() const { return m_MaxValue; }
    // Changes the range; the value is kept inside it (listeners hear of a change).
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    ESliderDirection Direction() const { return m_Direction; }
    void SetDirection(ESliderDirection d) {
        m_Direction = d;
        UpdateVisuals();
    }
    RectTransform* FillRect() const { return m_FillRect; }
    RectTransform* HandleRect() const { return m_HandleRect; }
    void SetFillRect(RectTransform* rt) {
        m_FillRect = rt;
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* rt) {
        m_HandleRect = rt;
        UpdateVisuals();
    }
    UIEvent<float>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnMove(AxisEventData& event) override;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& event);
    int Axis() const;
    bool Reversed() const;
    // The rectangle a pointer is measured in: the handle's parent, or else the fill's.
    RectTransform* ClickArea() const;

    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    ESliderDirection m_Direction = ESliderDirection::LeftToRight;
    RectTransform* m_FillRect = nullptr;
    RectTransform* m_HandleRect = nullptr;
    Vector2 m_GrabOffset{0.0f}; // where on the handle it was taken, in the click area's units
    UIEvent<float> m_OnValueChanged;
};

} // namespace engine
