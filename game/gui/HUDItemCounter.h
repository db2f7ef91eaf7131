#pragma once
// How many of one inventory item the player carries (the coins), beside that item's icon.
#include <string>

#include "gui/HUDControl.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class MessageArg;

class HUDItemCounter : public HUDControl {
public:
    int Counter() const { return m_Counter; }
    const std::string& ItemID() const { return m_ItemID; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void SetCounter(int value);
    void OnItemTaken(const MessageArg& sender, const MessageArg& payload);
    void OnItemRemoved(const MessageArg& sender, const MessageArg& payload);

    std::string m_ItemID; // scene data: the id of the counted inventory record
    int m_Counter = 0;    // >= 0
    engine::Image* m_Image = nullptr;
    engine::Text* m_Text = nullptr;
};
