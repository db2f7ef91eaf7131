#pragma once
// The inventory in the pause view: what the player carries, with the name and description of the chosen item, or
// a line saying the bag is empty.
#include <vector>

#include "gui/GUIBehaviour.h"

namespace engine {
class GridLayoutGroup;
class Template;
class Text;
} // namespace engine
class InventoryItemControl;
class ItemSettings;

class InventoryControl : public GUIBehaviour {
public:
    static constexpr size_t ITEMS_CAPACITY = 16;

    const std::vector<InventoryItemControl*>& Items() const { return m_InventotyItems; }
    engine::Text* DetailName() const { return m_DetailName; }
    bool IsEmptyTextShown() const;

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnShow() override;
    void OnHide() override;

private:
    void AddMissingItems();
    void ShowDetail(const ItemSettings* settings);
    void UpdateTextVisibility();
    void OnItemClicked(InventoryItemControl* item);

    const engine::Template* m_ItemTemplate = nullptr; // scene data: one item's picture and name
    engine::GridLayoutGroup* m_Invnetory = nullptr;
    engine::Text* m_DetailName = nullptr;        // "TextDetailName"
    engine::Text* m_DetailDescription = nullptr; // "TextDetailDescription"
    engine::Text* m_TextEmpty = nullptr;         // "TextEmpty"
    std::vector<InventoryItemControl*> m_InventotyItems;
};
