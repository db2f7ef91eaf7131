/*
 * Turns the two buttons and the back action into one answer, which stays readable through Result
 * after the view has closed.
 */
#include "gui/views/RateUsView.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/GUIUtils.h"
#include "marketing/RateUsManager.h"

REGISTER_COMPONENT(RateUsView);

void RateUsView::OnInitialize() {
    m_Result = ERateUsResult::Unknown;
    m_ButtonLater = GetObject()->GetComponentInChildren<engine::Button>("ButtonLater", true);
    m_ButtonRateUs = GetObject()->GetComponentInChildren<engine::Button>("ButtonRateUs", true);
    if (m_ButtonLater) m_ButtonLater->OnClick().AddListener([this] { Answer(ERateUsResult::Postpone); });
    if (m_ButtonRateUs) {
        m_ButtonRateUs->OnClick().AddListener([this] {
            // The rating is recorded before the answer is published, so whoever waits on Result
            // finds the state already up to date.
            RateUsManager::RateUs();
            Answer(ERateUsResult::Rate);
        });
    }
}

void RateUsView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonLater);
    GUIUtils::RemoveAllListeners(m_ButtonRateUs);
}

void RateUsView::OnOpen() {
    // Without this reset, a second opening would still carry the previous answer and end the
    // caller's wait at once.
    m_Result = ERateUsResult::Unknown;
}

bool RateUsView::OnBack() {
    Answer(ERateUsResult::Postpone);
    return true;
}

void RateUsView::Answer(ERateUsResult result) {
    Close();
    m_Result = result;
}
