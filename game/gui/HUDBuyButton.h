#pragma once
// The pay button of an offer: the icon of the item paid with and the price; greyed out (with its disabled image)
// when the player cannot pay.
#include <string_view>

#include "gui/HUDButtonControl.h"

namespace engine {
class Sprite;
class Text;
} // namespace engine

class HUDBuyButton : public HUDButtonControl {
public:
    void OnInitialize() override;

    void SetIcon(const engine::Sprite* icon);
    void SetText(std::string_view text);
    bool Interactable() const;
    void SetInteractable(bool interactable);

private:
    engine::Image* m_Icon = nullptr;
    engine::Text* m_Text = nullptr;
    engine::SceneObject* m_ImageDisabled = nullptr;
};
