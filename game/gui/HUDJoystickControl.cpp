/*
 * Draws a touch joystick from the state of the input object it is given. Configure must come after
 * OnInitialize, which finds the rect, and before updates have an effect; it sets the resting
 * place, the visibility and the thumb's travel. Each update then reads the push: at rest the stick
 * returns to its corner, and otherwise the base is placed according to the behaviour and the thumb
 * is moved from its middle.
 */
#include "gui/HUDJoystickControl.h"

#include "engine/core/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/TouchJoystick.h"

REGISTER_COMPONENT(HUDJoystickControl);

void HUDJoystickControl::Fields(engine::FieldVisitor& v) {
    Field(v, "ThumbOffset", m_ThumbOffset);
}

void HUDJoystickControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Rect = GetObject()->GetComponent<engine::RectTransform>();
}

void HUDJoystickControl::Configure(TouchJoystick* joystick, EBehaviour behaviour, bool isLeft) {
    m_InputJoystick = joystick;
    m_Behaviour = behaviour;
    m_IsLeft = isLeft;
    m_ImagePivot = GetObject()->GetComponentInChildren<engine::Image>("ImagePivot", true);
    m_ImageThumb = GetObject()->GetComponentInChildren<engine::Image>("ImageThumb", true);
    if (m_Rect) {
        // The inset is to the base's edge; the control's own middle is where the finger goes down.
        engine::Vector2 half = m_Rect->Size() * 0.5f;
        engine::Vector2 corner = isLeft ? engine::Vector2(0.0f, 0.0f) : engine::Vector2(1.0f, 0.0f);
        // Both anchors on one corner make the position an offset from that corner, whatever the
        // screen size.
        m_Rect->SetAnchors(corner, corner);
        m_Rect->SetPivot({0.5f, 0.5f});
        // A control of 200 by 200 gets its middle at 100 + 100 = 200, so (200, 200) on the left
        // and (-200, 200) on the right.
        float x = CORNER_INSET + half.x;
        m_Rect->SetAnchoredPosition({isLeft ? x : -x, CORNER_INSET + half.y});
        m_DefaultPosition = m_Rect->AnchoredPosition();
    }
    if (behaviour == EBehaviour::Hidden) {
        SetActive(false);
    } else {
        // Only a static stick is visible before the first touch.
        ShowStick(behaviour == EBehaviour::Static);
    }
    auto* pivotRect = m_ImagePivot ? m_ImagePivot->GetObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Half the base's width less the offset: a base 220 wide with an offset of 10 gives 100.
    // Without a base the thumb stays in the middle.
    m_Radius = pivotRect ? pivotRect->Size().x * 0.5f - m_ThumbOffset : 0.0f;
    m_IsConfigured = true;
}

void HUDJoystickControl::ShowStick(bool show) {
    if (m_ImagePivot) m_ImagePivot->GetObject()->SetActive(show);
    if (m_ImageThumb) m_ImageThumb->GetObject()->SetActive(show);
}

void HUDJoystickControl::OnUpdate() {
    if (!m_IsConfigured || !m_InputJoystick || !m_Rect) return;
    auto* thumb = m_ImageThumb ? m_ImageThumb->GetObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 move = m_InputJoystick->Move();
    // No push counts as at rest: a static stick stays drawn in its corner, any other disappears.
    if (move == engine::Vector2(0.0f)) {
        m_Rect->SetAnchoredPosition(m_DefaultPosition);
        if (thumb) thumb->SetAnchoredPosition(engine::Vector2(0.0f));
        ShowStick(m_Behaviour == EBehaviour::Static);
        return;
    }
    if (m_Behaviour != EBehaviour::Static) {
        // The finger's first touch, in pixels from the lower left, into units from the anchoring corner.
        auto* canvas = GetObject()->GetComponentInParent<engine::Canvas>(true);
        // A missing canvas or a factor of zero falls back to 1, which keeps the division below
        // valid.
        float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        engine::Vector2 pivot = m_InputJoystick->Pivot();
        // The right stick is anchored to the lower right, so its x is negative: a touch at 1700 on
        // a screen 1920 wide gives -220, or -110 units at a scale of 2.
        if (!m_IsLeft) pivot.x -= float(engine::Screen::Width());
        m_Rect->SetAnchoredPosition(pivot / scale);
    }
    // With a radius of 100, a push of (0.5, 0) puts the thumb 50 units to the right.
    if (thumb) thumb->SetAnchoredPosition(move * m_Radius);
    ShowStick(true);
}

bool HUDJoystickControl::IsDrawn() const {
    // Testing the thumb is enough for both images, as ShowStick switches them together; inactive
    // parents count too.
    return m_ImageThumb && m_ImageThumb->GetObject()->ActiveInHierarchy();
}
