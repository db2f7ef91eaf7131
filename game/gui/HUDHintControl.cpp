/*
 * Fills a pool of line objects from a list of hint items and opens the panel under a header chosen
 * by the type of the first item and by the length of the list. Both Show calls end in the same
 * path: hide all lines, grow the pool if needed, fill one line per item, then Open sets the
 * header, activates the panel and plays the sound. Lines made for a long list stay in the pool for
 * later ones.
 */
#include "gui/HUDHintControl.h"

#include "core/IHintItem.h"
#include "core/ItemSettings.h"
#include "core/LocalizationManager.h"
#include "core/SceneUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "gui/Frontend.h"
#include "gui/HUDHintItem.h"
#include "world/InteractiveObject.h"

REGISTER_COMPONENT(HUDHintControl);

void HUDHintControl::Fields(engine::FieldVisitor& v) {
    Field(v, "Sound", m_Sound);
    Field(v, "MissingItemTextIDSingular", m_MissingItemTextIDSingular);
    Field(v, "MissingItemTextIDPlural", m_MissingItemTextIDPlural);
    Field(v, "InteractionTextIDSingular", m_InteractionTextIDSingular);
    Field(v, "InteractionTextIDPlural", m_InteractionTextIDPlural);
    Field(v, "ItemTemplate", m_ItemTemplate);
}

void HUDHintControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_TextHeader = GetObject()->GetComponentInChildren<engine::Text>("TextHeader", true);
    m_HintItems.clear();
    m_HintItems.reserve(POOL_CAPACITY);
    GetObject()->GetComponentsInChildren(m_HintItems, true);
}

void HUDHintControl::HideItems() {
    for (HUDHintItem* item : m_HintItems)
        item->GetObject()->SetActive(false);
}

size_t HUDHintControl::ShownCount() const {
    size_t shown = 0;
    for (const HUDHintItem* item : m_HintItems)
        shown += item->GetObject()->ActiveSelf() ? 1 : 0;
    return shown;
}

void HUDHintControl::Show(const IHintItem& hint) {
    // The array lives on the stack, which is enough because the span is used only during the call.
    // One entry gives the singular header.
    const IHintItem* one[] = {&hint};
    Show(std::span<const IHintItem* const>(one));
}

void HUDHintControl::Show(std::span<const IHintItem* const> items) {
    HideItems();
    // An empty list clears the lines but neither opens nor closes the panel.
    if (items.empty()) return;
    // With four lines in the pool and six items, two more are made; a later list of two fills the
    // first two and leaves the other four hidden.
    while (m_HintItems.size() < items.size() && m_ItemTemplate) {
        engine::SceneObject* line = m_ItemTemplate->Instantiate(GetObject());
        auto* item = line ? line->GetComponent<HUDHintItem>() : nullptr;
        if (!item) {
            engine::Log::Error("HUDHintControl \"" + GetObject()->Path() + "\": the item template \"" +
                               m_ItemTemplate->Path() + "\" has no HUDHintItem on its root; the list is cut short");
            if (line) line->Destroy();
            // Dropping the template ends the attempts for good, so later calls log no second error
            // and make do with the lines there are.
            m_ItemTemplate = nullptr;
            break;
        }
        item->Initialize(GetFrontend());
        m_HintItems.push_back(item);
    }
    // A panel without lines (none in the data, none made) shows nothing rather than an empty header.
    if (m_HintItems.empty()) return;
    for (size_t k = 0; k < items.size() && k < m_HintItems.size(); ++k) {
        // A null entry leaves its own line hidden; the items after it keep their positions.
        if (!items[k]) continue;
        m_HintItems[k]->GetObject()->SetActive(true);
        m_HintItems[k]->SetItem(*items[k]);
    }
    if (items[0]) Open(*items[0], items.size() >= 2);
}

// The runtime type picks the text pair. A hint that is neither type gets 0, which Open turns into
// an empty header.
int HUDHintControl::HeaderTextID(const IHintItem& first, bool plural) const {
    if (dynamic_cast<const ItemSettings*>(&first))
        return plural ? m_MissingItemTextIDPlural : m_MissingItemTextIDSingular;
    if (dynamic_cast<const InteractiveObject*>(&first))
        return plural ? m_InteractionTextIDPlural : m_InteractionTextIDSingular;
    return 0;
}

void HUDHintControl::Open(const IHintItem& first, bool plural) {
    int id = HeaderTextID(first, plural);
    if (m_TextHeader) m_TextHeader->SetText(id > 0 ? LocalizationManager::GetText(id) : std::string());
    SetActive(true);
    OnShow();
}

void HUDHintControl::OnShow() {
    HUDControl::OnShow();
    // Open calls this each time, so a new hint sounds even if the panel is already up.
    SceneUtils::TryPlayOneShot(GetFrontend() ? GetFrontend()->GetAudioSource() : nullptr, m_Sound);
}

void HUDHintControl::Hide() {
    // Keeps OnHide from running for a panel that is already off.
    if (!GetObject()->ActiveSelf()) return;
    SetActive(false);
    OnHide();
}
