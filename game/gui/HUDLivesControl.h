#pragma once
// The player's lives: as many hearts as a game gives, the ones still left filled.
#include <vector>

#include "gui/HUDControl.h"

class HUDLifeItem;
class MessageArg;

class HUDLivesControl : public HUDControl {
public:
    const std::vector<HUDLifeItem*>& Lives() const { return m_Lives; }

    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnLivesMessage(const MessageArg& sender, const MessageArg& payload);
    void Refresh();

    std::vector<HUDLifeItem*> m_Lives; // in scene order
};
