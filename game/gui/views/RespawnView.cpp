/*
 * Counts a timer down each update and maps it to the group's opacity, closing the view at zero.
 */
#include "gui/views/RespawnView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(RespawnView);

void RespawnView::OnInitialize() {
    m_Group = GetObject()->GetComponent<engine::CanvasGroup>();
}

void RespawnView::OnOpen() {
    if (m_Group) m_Group->SetAlpha(1.0f);
    m_FadeTime = DURATION;
}

void RespawnView::OnUpdate() {
    m_FadeTime = std::max(m_FadeTime - engine::Time::DeltaTime(), 0.0f);
    // The factor matches DURATION: 2 s left gives 1, 1 s gives 0.5. A longer DURATION alone would
    // hold full cover until 2 s remain.
    float alpha = std::clamp(m_FadeTime * 0.5f, 0.0f, 1.0f);
    if (m_Group) m_Group->SetAlpha(alpha);
    if (alpha <= 0.0f) Close();
}
