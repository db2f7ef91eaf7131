#pragma once
// One entry of the boost list on the HUD: the boosted attribute's icon and the time the boost has left, refreshed
// every second; it pops in and out with its show and hide tweens.
#include <string>

#include "gui/HUDControl.h"
#include "player/AttributeManager.h"

namespace engine {
class Image;
class Text;
class TweenBase;
} // namespace engine

class HUDBoostItemControl : public HUDControl {
public:
    static constexpr float REFRESH_INTERVAL = 1.0f; // s between updates of the time left

    // "1 : 02 : 05" with hours, "2 : 05" with minutes, else "07".
    static std::string GetExpirationText(float seconds);

    // Shows the boost (cancelling a hide that is still running).
    void Show(const AttributeManager::ExpirableData* data);
    // Plays the hide tween, then switches off; nothing while a hide is already running. The entry lets go of its
    // boost at once, since the boost ends with its removal.
    void Hide();
    bool IsHiding() const { return !m_HideTask.Ended(); }
    // The boosted attribute's identifier; empty while the entry shows nothing.
    const std::string& AttributeID() const;
    const AttributeManager::ExpirableData* Data() const { return m_Data; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnShow() override;
    void OnUpdate() override;

private:
    engine::Task HideAnimated();
    void RefreshText();

    engine::TweenBase* m_TweenShow = nullptr; // scene data
    engine::TweenBase* m_TweenHide = nullptr; // scene data
    engine::Image* m_Image = nullptr;
    engine::Text* m_Text = nullptr;
    const AttributeManager::ExpirableData* m_Data = nullptr;
    float m_RefreshTime = 0.0f; // s to the next update of the time left
    engine::TaskHandle m_HideTask;
};
