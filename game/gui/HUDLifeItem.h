#pragma once
// One life on the HUD: a full heart while the player still has it, an empty one after it was lost.
#include "gui/GUIBehaviour.h"

namespace engine {
class Image;
}

class HUDLifeItem : public GUIBehaviour {
public:
    bool IsFilled() const { return m_IsFilled; }
    void SetFilled(bool isFilled);
    void OnInitialize() override;

private:
    engine::Image* m_ImageFilled = nullptr; // "ImageFilled"
    engine::Image* m_ImageEmpty = nullptr;  // "ImageEmpty"
    bool m_IsFilled = false;
};
