/*
 * Holds a widget group's alpha and input switches, keeping alpha within 0 to 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    // Only a real change marks the UI system dirty.
    if (m_BlocksRaycasts == on) return;
    m_BlocksRaycasts = on;
    UISystem::Instance().MarkDirty();
}

void CanvasGroup::Fields(FieldVisitor& v) {
    Field(v, "Alpha", m_Alpha);
    Field(v, "Interactable", m_Interactable);
    Field(v, "BlocksRaycasts", m_BlocksRaycasts);
}

void CanvasGroup::OnAwake() {
    // Fields hands m_Alpha to the visitor directly, past the clamp in SetAlpha, so the range is
    // enforced here.
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
    RectTransform::Require(*this);
}

} // namespace engine
