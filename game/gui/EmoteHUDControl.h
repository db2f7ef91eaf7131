#pragma once
// The bubble floating above a guard, a bystander or a machine: one icon at a time from its set, turning to face the
// camera, with a fill bar under it for progress (a guard's growing suspicion). Each icon of the set shows once
// before any repeats.
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/FloatRange.h"
#include "core/Sounds.h"
#include "engine/assets/Sprite.h"

namespace engine {
class AudioSource;
class Billboard;
} // namespace engine

class EmoteHUDControl : public BaseBehaviour {
public:
    EmoteHUDControl();

    // Finds the "Icon" and "Fill" pictures and the audio source; also done when an icon is first set.
    void Initialize();
    // Cycles through `icons` from the first, changing every random time of `switchInterval`.
    void Show(const std::vector<const engine::Sprite*>& icons, const FloatRange& switchInterval);
    void Show(const engine::Sprite* icon);
    // The default images at the default interval.
    void Show();
    void Hide();
    void SetProgress(float progress); // 0..1
    void CleanProgress() { SetProgress(0.0f); }
    // Takes these icons out of the ones still to show in this round.
    void RemoveIcons(const std::vector<const engine::Sprite*>& icons);

    bool IsShown() const;
    const engine::Sprite* CurrentIcon() const;
    float Progress() const { return m_Progress; }
    const std::vector<const engine::Sprite*>& IconsToShow() const { return m_Icons; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void SetIcons(const std::vector<const engine::Sprite*>& icons);
    void SetIcon(bool first);
    const engine::Sprite* TakeRandomIcon();

    bool m_StartWhenEnabled = false;
    std::vector<const engine::Sprite*> m_DefaultImages;
    FloatRange m_DefaultSwitchInterval{2.0f, 5.0f}; // s
    ::Sounds m_Sounds;                              // one plays as each icon appears
    engine::Billboard* m_Icon = nullptr;
    engine::Billboard* m_Fill = nullptr;
    std::vector<const engine::Sprite*> m_Icons;       // still to show in this round
    std::vector<const engine::Sprite*> m_IconsSource; // the whole set
    float m_SwitchIconTime = 0.0f;                    // s to the next icon
    FloatRange m_SwitchInterval;                      // s; an empty range (max <= 0) never switches
    engine::AudioSource* m_Audio = nullptr;
    float m_FillWidth = 0.0f; // m, the bar's width when full
    float m_Progress = 0.0f;  // 0..1
    bool m_IsInitialized = false;
};
