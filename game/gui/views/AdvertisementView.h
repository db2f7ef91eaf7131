#pragma once
// The desktop's rewarded advertisement: a full-screen notice that counts its seconds down in real time (it runs while
// the game is paused) and earns its reward at the end. Its close button leaves early, without the reward.
#include "gui/View.h"
#include "marketing/SimulatedAdsProvider.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class AdvertisementView : public View, public IAdScreen {
public:
    bool PlayAd(float seconds) override;
    float TimeLeft() const { return m_TimeLeft; }

    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnClose() override;
    void OnUpdate() override;
    // Escape or the gamepad's B leaves the advertisement early, as its close button does.
    bool OnBack() override;

private:
    void ShowTimeLeft();

    engine::Button* m_ButtonClose = nullptr;
    engine::Text* m_TextCountdown = nullptr;
    float m_TimeLeft = 0.0f; // s of real time to the reward
};
