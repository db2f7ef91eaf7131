#include "gui/views/CreditsView.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(CreditsView);

void CreditsView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonBack = o->GetComponentInChildren<engine::Button>("ButtonBack", true);
    m_TextLicence = o->GetComponentInChildren<engine::Text>("TextLicence", true);
    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { OnBack(); });
    if (const std::string* licence = engine::Assets::LoadText(FONT_LICENCE); licence && m_TextLicence) {
        m_TextLicence->SetText(*licence);
    }
}

void CreditsView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonBack);
}

bool CreditsView::OnBack() {
    Close();
    return true;
}
