/*
 * Runs one message on scene-time stamps. Both Show overloads activate the object and pass the text
 * to Display, which stores when the line ends and when its fade out begins. OnUpdate compares the
 * clock with both stamps, and a zero end time makes it do nothing.
 */
#include "gui/HUDMessageControl.h"

#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(HUDMessageControl);

void HUDMessageControl::Fields(engine::FieldVisitor& v) {
    Field(v, "TextFadeTime", m_TextFadeTime);
}

void HUDMessageControl::OnInitialize() {
    m_Text = GetObject()->GetComponentInChildren<engine::Text>(false);
    SetActive(false);
}

void HUDMessageControl::Show(const MessageSettings* message) {
    SetActive(true);
    OnShow();
    if (message) Display(LocalizationManager::GetText(message->TextID), message->Delay);
}

void HUDMessageControl::Show(std::string_view text, float duration) {
    SetActive(true);
    OnShow();
    if (!text.empty()) Display(text, duration);
}

void HUDMessageControl::Display(std::string_view text, float duration) {
    m_isFadingOut = false;
    m_DisplayTime = engine::Time::SceneTime() + duration;
    // The fade out lies inside the duration: at scene time 10, with a duration of 3 and a fade of
    // 0.5, it starts at 12.5 and ends at 13.
    m_FadeOutTime = m_DisplayTime - m_TextFadeTime;
    if (!m_Text) return;
    m_Text->SetText(text);
    // Snaps to clear first, so a replacement fades in from nothing even while the old text is
    // visible.
    m_Text->CrossFadeAlpha(0.0f, 0.0f, false);
    m_Text->CrossFadeAlpha(1.0f, m_TextFadeTime, false);
}

void HUDMessageControl::OnUpdate() {
    if (m_DisplayTime <= 0.0f) return;
    float now = engine::Time::SceneTime();
    if (m_FadeOutTime < now && !m_isFadingOut) {
        if (m_Text) m_Text->CrossFadeAlpha(0.0f, m_TextFadeTime, false);
        m_isFadingOut = true;
    }
    if (m_DisplayTime <= now) {
        m_DisplayTime = 0.0f;
        SetActive(false);
        OnHide();
    }
}
