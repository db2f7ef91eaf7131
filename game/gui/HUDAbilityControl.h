#pragma once
// One ability button on the HUD: the ability's icon with its cooldown as a filling ring; a tap uses the ability,
// or shakes with a sound when it cannot be used yet, and the button flashes with a chime when it is ready again.
#include "gui/HUDButtonControl.h"

namespace engine {
class AudioClip;
class TweenBase;
} // namespace engine
class Ability;

class HUDAbilityControl : public HUDButtonControl {
public:
    Ability* GetAbility() const { return m_Ability; }
    bool IsReadyNotification() const { return m_IsReadyNotification; }
    // The cooldown still to run as a share of the whole: 1 just after a use, 0 when ready.
    float CooldownFill() const;

    void Initialize(Ability* ability, Frontend* frontend);
    // A tap on the button (or the ability's key on the desktop).
    void Use();

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnShow() override;
    void OnButtonClicked() override { Use(); }
    void OnUpdate() override;

private:
    void PlayReadyEffect();

    const engine::AudioClip* m_SoundAbilityReady = nullptr;    // scene data
    const engine::AudioClip* m_SoundAbilityCooldown = nullptr; // scene data: a tap that cannot use it
    engine::TweenBase* m_TweenCooldownEnd = nullptr;           // scene data
    engine::TweenBase* m_TweenCanNotUse = nullptr;             // scene data
    Ability* m_Ability = nullptr;
    engine::Image* m_Icon = nullptr;          // "Image"
    engine::Image* m_ImageCooldown = nullptr; // "ImageFill", a radial fill
    bool m_IsReadyNotification = false;       // used: the ready effect comes when the cooldown is over
};
