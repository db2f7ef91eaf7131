/*
 * Shows one hint item on a line, using the icon and text children found at initialization.
 */
#include "gui/HUDHintItem.h"

#include "core/IHintItem.h"
#include "core/LocalizationManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(HUDHintItem);

void HUDHintItem::OnInitialize() {
    m_Image = GetObject()->GetComponentInChildren<engine::Image>("Icon", true);
    m_Text = GetObject()->GetComponentInChildren<engine::Text>("Text", true);
}

void HUDHintItem::SetItem(const IHintItem& item) {
    if (m_Image) m_Image->SetSprite(item.Icon());
    if (!m_Text) return;
    std::string label = item.Label();
    // The item's own label wins; the localized text of its id is used only when that label is
    // empty.
    m_Text->SetText(label.empty() ? LocalizationManager::GetText(item.LabelID()) : label);
}
