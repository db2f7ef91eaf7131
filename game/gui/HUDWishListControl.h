#pragma once
// The wish list in the pause view: a picture for every wish of the game; fulfilled ones are ticked and gather at
// the end of the list.
#include <vector>

#include "gui/HUDControl.h"

namespace engine {
class GridLayoutGroup;
class Template;
} // namespace engine
class ItemSettings;
class MessageArg;
class WishListItemControl;

class HUDWishListControl : public HUDControl {
public:
    static constexpr size_t ITEMS_CAPACITY = 16;

    const std::vector<WishListItemControl*>& Items() const { return m_Items; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnShow() override;

private:
    void OnPlayerInitialized(const MessageArg& sender, const MessageArg& payload);
    WishListItemControl* CreateItem(const ItemSettings* settings);
    WishListItemControl* FindItem(const ItemSettings* settings) const;

    const engine::Template* m_ItemTemplate = nullptr; // scene data: one wish's picture
    engine::GridLayoutGroup* m_Grid = nullptr;
    std::vector<WishListItemControl*> m_Items;
};
