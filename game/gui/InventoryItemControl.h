#pragma once
// One item the player carries, in the pause view's inventory: its picture and name; a tap shows its details.
#include "core/BaseBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class ItemSettings;

class InventoryItemControl : public BaseBehaviour {
public:
    const ItemSettings* Settings() const { return m_Settings; }
    engine::UIEvent<InventoryItemControl*>& Clicked() { return m_Clicked; }
    engine::Button* Button() const { return m_Button; }

    void Initialize();
    void SetSettings(const ItemSettings* settings);
    void Select();
    void OnDestroy() override;

private:
    engine::Image* m_ItemImage = nullptr; // "Image"
    engine::Text* m_TextName = nullptr;   // "TextName"
    const ItemSettings* m_Settings = nullptr;
    engine::Button* m_Button = nullptr;
    engine::UIEvent<InventoryItemControl*> m_Clicked;
};
