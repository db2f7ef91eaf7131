#pragma once
// The pause menu in the level: the game stands while it is open; from here the player resumes, opens the options or
// leaves the game. The inventory and wish-list controls placed under it are shown while it is open.
#include <vector>

#include "gui/View.h"

namespace engine {
class Button;
}
class GUIBehaviour;

class PauseView : public View {
public:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnClose() override;
    bool OnBack() override;

private:
    engine::Button* m_ButtonBack = nullptr;
    engine::Button* m_ButtonOptions = nullptr;
    engine::Button* m_ButtonExit = nullptr;
    std::vector<GUIBehaviour*> m_Controls; // the inventory and wish list shown with the view
};
