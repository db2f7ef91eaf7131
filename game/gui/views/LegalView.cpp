#include "gui/views/LegalView.h"

#include "core/UserSettings.h"
#include "engine/platform/Device.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(LegalView);

void LegalView::Fields(engine::FieldVisitor& v) {
    Field(v, "ButtonAccept", m_ButtonAccept);
    Field(v, "ButtonPrivacyPolicy", m_ButtonPrivacyPolicy);
    Field(v, "ButtonTermsOfUse", m_ButtonTermsOfUse);
    Field(v, "PrivacyPolicyURL", m_PrivacyPolicyURL);
    Field(v, "TermsOfUseURL", m_TermsOfUseURL);
}

void LegalView::OnInitialize() {
    if (m_ButtonAccept) {
        m_ButtonAccept->OnClick().AddListener([this] {
            m_IsAccepted = true;
            UserSettings::SetIsLegalAccepted();
            Close();
        });
    }
    if (m_ButtonPrivacyPolicy) {
        m_ButtonPrivacyPolicy->OnClick().AddListener([this] { engine::Device::OpenURL(m_PrivacyPolicyURL); });
    }
    if (m_ButtonTermsOfUse) {
        m_ButtonTermsOfUse->OnClick().AddListener([this] { engine::Device::OpenURL(m_TermsOfUseURL); });
    }
}

void LegalView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonAccept);
    GUIUtils::RemoveAllListeners(m_ButtonPrivacyPolicy);
    GUIUtils::RemoveAllListeners(m_ButtonTermsOfUse);
}
