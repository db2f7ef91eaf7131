#pragma once
// One line of the hint panel: the icon and name of what is missing.
#include "gui/GUIBehaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class IHintItem;

class HUDHintItem : public GUIBehaviour {
public:
    engine::Text* Label() const { return m_Text; }

    void OnInitialize() override;
    void SetItem(const IHintItem& item);

private:
    engine::Image* m_Image = nullptr; // "Icon"
    engine::Text* m_Text = nullptr;   // "Text"
};
