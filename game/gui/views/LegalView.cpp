/*
 * Records that the player accepts the terms and ties the two other buttons to the links of the
 * game settings. The buttons come from scene data through Fields and are not searched for by name
 * as in the other views.
 */
#include "gui/views/LegalView.h"

#include "core/GameSettings.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(LegalView);

void LegalView::Fields(engine::FieldVisitor& v) {
    Field(v, "ButtonAccept", m_ButtonAccept);
    Field(v, "ButtonPrivacyPolicy", m_ButtonPrivacyPolicy);
    Field(v, "ButtonTermsOfUse", m_ButtonTermsOfUse);
}

void LegalView::OnInitialize() {
    if (m_ButtonAccept) {
        m_ButtonAccept->OnClick().AddListener([this] {
            // The flag and the stored setting are both written before Close, so whatever reacts to
            // the closing finds the acceptance in place.
            m_IsAccepted = true;
            UserSettings::SetIsLegalAccepted();
            Close();
        });
    }
    const LinksSettings& links = SettingsManager::Instance().GameSettings().Links;
    GUIUtils::LinkButton(m_ButtonPrivacyPolicy, links.PrivacyPolicy);
    GUIUtils::LinkButton(m_ButtonTermsOfUse, links.TermsOfUse);
}

void LegalView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonAccept);
    GUIUtils::RemoveAllListeners(m_ButtonPrivacyPolicy);
    GUIUtils::RemoveAllListeners(m_ButtonTermsOfUse);
}
