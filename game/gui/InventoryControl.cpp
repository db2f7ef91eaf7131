/*
 * Lists the player's inventory as pictures in a grid and shows the name and description of the
 * chosen one. Each show first adds pictures for items not yet listed, then attaches the click
 * listeners and picks the first item; each hide detaches the listeners again. Picking and clicking
 * both end in ShowDetail, which fills the two labels and lets UpdateTextVisibility decide what is
 * visible.
 */
#include "gui/InventoryControl.h"

#include <algorithm>

#include "core/InventoryItemSettings.h"
#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/InventoryItemControl.h"
#include "player/Player.h"

REGISTER_COMPONENT(InventoryControl);

void InventoryControl::Fields(engine::FieldVisitor& v) {
    Field(v, "ItemTemplate", m_ItemTemplate);
}

void InventoryControl::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_Invnetory = o->GetComponentInChildren<engine::GridLayoutGroup>(true);
    m_DetailName = o->GetComponentInChildren<engine::Text>("TextDetailName", true);
    m_DetailDescription = o->GetComponentInChildren<engine::Text>("TextDetailDescription", true);
    m_TextEmpty = o->GetComponentInChildren<engine::Text>("TextEmpty", true);
    m_InventotyItems.clear();
    m_InventotyItems.reserve(ITEMS_CAPACITY);
    // Runs after the list is emptied, so the view starts with blank details and the empty text
    // switched on.
    ShowDetail(nullptr);
}

void InventoryControl::OnShow() {
    // Has to come before the loop, so that pictures made just now get their listener too.
    AddMissingItems();
    for (InventoryItemControl* item : m_InventotyItems)
        item->Clicked().AddListener([this](InventoryItemControl* clicked) { OnItemClicked(clicked); });
    if (!m_InventotyItems.empty()) {
        m_InventotyItems.front()->Select();
        ShowDetail(m_InventotyItems.front()->Settings());
    }
    UpdateTextVisibility();
}

// Balances OnShow, which adds a listener to every item each time. Without this, a second show
// would make one click call OnItemClicked twice.
void InventoryControl::OnHide() {
    for (InventoryItemControl* item : m_InventotyItems)
        item->Clicked().RemoveAllListeners();
}

void InventoryControl::AddMissingItems() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = director ? director->GetPlayer() : nullptr;
    if (!player || !m_ItemTemplate) return;
    for (const InventoryItemSettings* record : player->Inventory()) {
        // Null and hidden records get no picture, so an inventory holding nothing else still
        // counts as empty for the empty text.
        if (!record || record->IsHidden()) continue;
        // Matches by ID, so an inventory with IDs 4, 7, 4 yields two pictures, and if 9 is added
        // before the next show, only one more is made.
        bool listed = std::any_of(m_InventotyItems.begin(), m_InventotyItems.end(), [record](const auto* item) {
            return item->Settings() && item->Settings()->ID() == record->ID();
        });
        if (listed) continue;
        engine::SceneObject* o = m_ItemTemplate->Instantiate(m_Invnetory ? m_Invnetory->GetObject() : GetObject());
        auto* item = o ? o->GetComponent<InventoryItemControl>() : nullptr;
        if (!item) {
            // Logged while the template pointer is still valid. Clearing it afterwards makes later
            // shows return at the top, so the error appears once; pictures already listed stay.
            engine::Log::Error("InventoryControl \"" + GetObject()->Path() + "\": the item template \"" +
                               m_ItemTemplate->Path() +
                               "\" has no InventoryItemControl on its root; nothing is listed");
            if (o) o->Destroy();
            m_ItemTemplate = nullptr;
            return;
        }
        o->SetActive(true);
        item->Initialize();
        item->SetSettings(record);
        m_InventotyItems.push_back(item);
    }
}

void InventoryControl::OnItemClicked(InventoryItemControl* item) {
    ShowDetail(item ? item->Settings() : nullptr);
}

// Null settings blank both labels, which in turn hides their containers.
void InventoryControl::ShowDetail(const ItemSettings* settings) {
    if (m_DetailName)
        m_DetailName->SetText(settings ? LocalizationManager::GetText(settings->NameID()) : std::string());
    if (m_DetailDescription)
        m_DetailDescription->SetText(settings ? LocalizationManager::GetText(settings->DescriptionID())
                                              : std::string());
    UpdateTextVisibility();
}

void InventoryControl::UpdateTextVisibility() {
    for (engine::Text* label : {m_DetailName, m_DetailDescription}) {
        // The label's parent is switched, not the label, so a frame around an empty text goes too.
        // The two labels need separate parents: with a shared one the description, handled last,
        // would decide for both.
        engine::SceneObject* container = label ? label->GetObject()->Parent() : nullptr;
        if (container) container->SetActive(!label->GetText().empty());
    }
    if (m_TextEmpty) m_TextEmpty->GetObject()->SetActive(m_InventotyItems.empty());
}

// Also false while the view around the text is inactive, even if the list is empty.
bool InventoryControl::IsEmptyTextShown() const {
    return m_TextEmpty && m_TextEmpty->GetObject()->ActiveInHierarchy();
}
