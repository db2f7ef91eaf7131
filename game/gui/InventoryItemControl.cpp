/*
 * Fills one inventory cell with an item's icon and name, and turns a click on its button into an
 * event that carries the cell itself. Initialize has to run before SetSettings, which skips
 * widgets that have not been found yet.
 */
#include "gui/InventoryItemControl.h"

#include "core/ItemSettings.h"
#include "core/LocalizationManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(InventoryItemControl);

void InventoryItemControl::Initialize() {
    engine::SceneObject* o = GetObject();
    m_ItemImage = o->GetComponentInChildren<engine::Image>("Image", true);
    m_TextName = o->GetComponentInChildren<engine::Text>("TextName", true);
    m_Button = o->GetComponent<engine::Button>();
    if (m_Button) m_Button->OnClick().AddListener([this] { m_Clicked.Invoke(this); });
}

void InventoryItemControl::SetSettings(const ItemSettings* settings) {
    m_Settings = settings;
    // Null settings, or settings without an icon, leave the previous picture in place, whereas
    // null settings do clear the name.
    if (m_ItemImage && settings && settings->Icon()) m_ItemImage->SetSprite(settings->Icon());
    if (m_TextName) m_TextName->SetText(settings ? LocalizationManager::GetText(settings->NameID()) : std::string());
}

void InventoryItemControl::Select() {
    if (m_Button) m_Button->Select();
}

void InventoryItemControl::OnDestroy() {
    // The click listener holds a raw this, so it must not outlive the cell.
    if (m_Button) m_Button->OnClick().RemoveAllListeners();
    m_Clicked.RemoveAllListeners();
}
