/*
 * Shows one options entry from its scene data and passes clicks to the list that owns it.
 * Initialize must run before the entry reacts, as it finds the widgets, fills them and connects
 * the button; Deinitialize undoes the connection.
 */
#include "gui/views/OptionsListItem.h"

#include "core/LocalizedText.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(OptionsListItem);

void OptionsListItem::Fields(engine::FieldVisitor& v) {
    Field(v, "Type", m_Type);
    Field(v, "Icon", m_Icon);
    Field(v, "NameID", m_NameID);
    Field(v, "DescriptionID", m_DescriptionID);
}

void OptionsListItem::Initialize(std::function<void(OptionsListItem*)> onClick) {
    engine::SceneObject* o = GetObject();
    // Stored in a member because the button's listener calls it at each click, long after
    // Initialize has returned.
    m_OnClick = std::move(onClick);
    m_TextName = o->GetComponentInChildren<LocalizedText>("TextHeader", true);
    m_TextDescription = o->GetComponentInChildren<LocalizedText>("TextDescription", true);
    m_IconImage = o->GetComponentInChildren<engine::Image>("Image", true);
    m_Button = o->GetComponent<engine::Button>();
    if (m_IconImage) m_IconImage->SetSprite(m_Icon);
    if (m_TextName) m_TextName->SetTextID(m_NameID);
    if (m_TextDescription) {
        m_TextDescription->SetTextID(m_DescriptionID);
        // The whole object is hidden, not just its text emptied, when the entry has no description
        // id.
        m_TextDescription->GetObject()->SetActive(m_DescriptionID > 0);
    }
    if (m_Button) {
        m_Button->OnClick().AddListener([this] {
            if (m_OnClick) m_OnClick(this);
        });
    }
}

void OptionsListItem::Deinitialize() {
    GUIUtils::RemoveAllListeners(m_Button);
    m_OnClick = nullptr;
}
