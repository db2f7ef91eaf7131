#pragma once
// The drawn movement joystick of a touch screen: its base where the finger went down (or in its corner) and the
// thumb showing how far the stick is pushed. The player's touch input does the steering; this only draws it.
#include "engine/core/Math.h"
#include "gui/HUDControl.h"
#include "player/InputSettings.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine
class TouchJoystick;

class HUDJoystickControl : public HUDControl {
public:
    static constexpr float CORNER_INSET = 100.0f; // units from the screen's lower corner to the drawn base

    bool IsConfigured() const { return m_IsConfigured; }
    bool IsDrawn() const; // the base and the thumb are on screen
    engine::Vector2 DefaultPosition() const { return m_DefaultPosition; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnUpdate() override;
    void Configure(TouchJoystick* joystick, EBehaviour behaviour, bool isLeft);

private:
    void ShowStick(bool show);

    float m_ThumbOffset = 10.0f;             // units the thumb stays inside the base's rim
    engine::Image* m_ImagePivot = nullptr;   // "ImagePivot": the base
    engine::Image* m_ImageThumb = nullptr;   // "ImageThumb"
    engine::Vector2 m_DefaultPosition{0.0f}; // units: the resting place, anchored to the corner
    TouchJoystick* m_InputJoystick = nullptr;
    EBehaviour m_Behaviour = EBehaviour::Dynamic;
    float m_Radius = 0.0f; // units the thumb travels at a full push
    bool m_IsConfigured = false;
    bool m_IsLeft = true;
    engine::RectTransform* m_Rect = nullptr;
};
