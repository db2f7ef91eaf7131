/*
 * Keeps one answer per opening: OnOpen clears it, a button or the back action sets it, and it
 * remains readable after closing.
 */
#include "gui/views/YesNoView.h"

#include "core/LocalizedText.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(YesNoView);

void YesNoView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonAccept = o->GetComponentInChildren<engine::Button>("ButtonAccept", true);
    m_ButtonDecline = o->GetComponentInChildren<engine::Button>("ButtonDecline", true);
    m_HeaderText = o->GetComponentInChildren<LocalizedText>("HeaderText", true);
    m_DescriptionText = o->GetComponentInChildren<LocalizedText>("DescriptionText", true);
}

void YesNoView::OnOpen() {
    m_Result = EResult::Unknown;
    // Listeners are added at each opening and removed in OnClose; otherwise, after a second
    // opening, one click would answer twice.
    if (m_ButtonAccept) m_ButtonAccept->OnClick().AddListener([this] { Answer(EResult::Yes); });
    if (m_ButtonDecline) m_ButtonDecline->OnClick().AddListener([this] { Answer(EResult::No); });
}

void YesNoView::OnClose() {
    GUIUtils::RemoveAllListeners(m_ButtonAccept);
    GUIUtils::RemoveAllListeners(m_ButtonDecline);
}

bool YesNoView::OnBack() {
    Answer(EResult::No);
    return true;
}

void YesNoView::Answer(EResult result) {
    // Stored before closing, so code that runs during Close already sees the answer.
    m_Result = result;
    Close();
}
