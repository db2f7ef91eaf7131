#pragma once
// The choice of difficulty before a game, with the start and back buttons.
#include <vector>

#include "gui/View.h"

namespace engine {
class Button;
}
class DifficultyItem;

class DifficultySelectionView : public View {
public:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnLateUpdate() override;
    bool OnBack() override;

private:
    std::vector<DifficultyItem*> m_DifficultyItems;
    engine::Button* m_ButtonStart = nullptr;
    engine::Button* m_ButtonBack = nullptr;
};
