#pragma once
// Shown when no life is left: back to the menu, or watch a rewarded ad for one more life.
#include "gui/View.h"
#include "marketing/AdsManager.h"

namespace engine {
class Button;
}
class LocalizedText;

class GameOverView : public View {
public:
    bool IsFinished() const { return m_IsFinished; }
    EAdResult AdResult() const { return m_AdResult; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

private:
    void UpdateReviveAvailability();

    bool m_IsFinished = false;
    EAdResult m_AdResult = EAdResult::Failed;
    engine::Button* m_ButtonExit = nullptr;
    engine::Button* m_ButtonRevive = nullptr;
    engine::SceneObject* m_TextAdNotAvailable = nullptr;
    float m_Timer = 0.0f; // s of real time to the next availability check
};
