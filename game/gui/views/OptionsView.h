#pragma once
// The options in the level: look sensitivity, music volume and graphics quality; the game stands while it is open.
// The sensitivity goes to the player and the quality to the renderer when the view closes; the music follows its
// slider at once.
#include <vector>

#include "core/GameSettings.h"
#include "gui/View.h"

namespace engine {
class Button;
class Slider;
} // namespace engine
class GameplayDirector;

class OptionsView : public View {
public:
    int SelectedQualityLevel() const { return m_SelectedQualityLevel; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnClose() override;
    bool OnBack() override;

private:
    // Shows the quality level chosen: its button green, the others white.
    void MarkQuality(int level);
    GameplayDirector* Director() const;

    engine::Slider* m_SliderLookSensitivity = nullptr;
    engine::Slider* m_MusicVolume = nullptr;
    engine::Button* m_ButtonBack = nullptr;
    engine::Button* m_ButtonExit = nullptr;
    engine::Button* m_ButtonLow = nullptr;
    engine::Button* m_ButtonNormal = nullptr;
    engine::Button* m_ButtonHigh = nullptr;
    SensitivitySettings m_LookSensitivity;
    int m_SelectedQualityLevel = 0;                // 0 Low, 1 Normal, 2 High
    std::vector<engine::Button*> m_QualityButtons; // by level
};
