/*
 * Takes the player's answer about ads: each button hands its choice to Answer, which saves it in
 * the user settings and closes the view. The listeners last from OnOpen to OnClose, so reopening
 * does not stack a second one.
 */
#include "gui/views/AdsConsentView.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(AdsConsentView);

void AdsConsentView::OnInitialize() {
    // Inactive ones included: the view is closed (inactive) while it initializes.
    m_ButtonAccept = GetObject()->GetComponentInChildren<engine::Button>("ButtonAccept", true);
    m_ButtonReject = GetObject()->GetComponentInChildren<engine::Button>("ButtonReject", true);
}

void AdsConsentView::OnOpen() {
    m_Consent = EAdsConsent::Unknown;
    if (m_ButtonAccept) m_ButtonAccept->OnClick().AddListener([this] { Answer(EAdsConsent::Accepted); });
    if (m_ButtonReject) m_ButtonReject->OnClick().AddListener([this] { Answer(EAdsConsent::Declined); });
}

void AdsConsentView::Answer(EAdsConsent consent) {
    // Set before Close, so the close callback can already read the answer through Consent().
    m_Consent = consent;
    UserSettings::SetAdsConsent(consent);
    Close();
}

void AdsConsentView::OnClose() {
    GUIUtils::RemoveAllListeners(m_ButtonAccept);
    GUIUtils::RemoveAllListeners(m_ButtonReject);
}
