#pragma once
// One wish on the pause view's list: the gift's picture, ticked once the player has fulfilled it.
#include "core/BaseBehaviour.h"

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine
class ItemSettings;
class SimpleToggleItem;

class WishListItemControl : public BaseBehaviour {
public:
    engine::RectTransform* Rect() const { return m_Rect; }
    const ItemSettings* Settings() const { return m_Settings; }
    bool IsFinished() const { return m_IsFinished; }

    void Initialize();
    void SetSettings(const ItemSettings* settings);
    void SetIsFinished(bool isFinished);
    void Select();

private:
    engine::RectTransform* m_Rect = nullptr;
    engine::Image* m_ItemImage = nullptr; // "Image"
    const ItemSettings* m_Settings = nullptr;
    engine::Button* m_Button = nullptr;
    bool m_IsFinished = false;
    engine::Image* m_CheckBox = nullptr; // "ImageCheckBox"
    SimpleToggleItem* m_Toggle = nullptr;
};
