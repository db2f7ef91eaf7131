/*
 * Puts a fade between the call to Close and the real closing. Close only starts the countdown;
 * OnUpdate turns the time left into the group's alpha and calls View::Close at zero.
 */
#include "gui/views/GameplayStartView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(GameplayStartView);

void GameplayStartView::Fields(engine::FieldVisitor& v) {
    Field(v, "FadeOutDuration", m_FadeOutDuration);
}

void GameplayStartView::OnInitialize() {
    m_Group = GetObject()->GetComponent<engine::CanvasGroup>();
}

void GameplayStartView::OnOpen() {
    m_IsClosing = false;
    if (m_Group) m_Group->SetAlpha(1.0f);
}

void GameplayStartView::Close() {
    m_IsClosing = true;
    m_FadeTime = m_FadeOutDuration;
}

void GameplayStartView::OnUpdate() {
    if (!m_IsClosing) return;
    m_FadeTime = std::max(m_FadeTime - engine::Time::DeltaTime(), 0.0f);
    // With a duration of 0.5 s and 0.2 s left, alpha is 0.4. A duration of 0 would divide by zero,
    // so it goes straight to transparent.
    if (m_Group) m_Group->SetAlpha(m_FadeOutDuration > 0.0f ? m_FadeTime / m_FadeOutDuration : 0.0f);
    if (m_FadeTime <= 0.0f) {
        m_IsClosing = false;
        View::Close();
    }
}
