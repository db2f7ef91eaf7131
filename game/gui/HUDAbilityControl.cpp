/*
 * Ties one ability to a HUD button. Initialize binds the ability and its icon, Use tries to
 * activate it, and OnUpdate copies the cooldown into the fill image. m_IsReadyNotification links
 * the last two: a successful use sets it, and the first update that finds the cooldown over clears
 * it and plays the ready effect.
 */
#include "gui/HUDAbilityControl.h"

#include "core/AbilitySettings.h"
#include "core/SceneUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenBase.h"
#include "gui/Frontend.h"
#include "player/Ability.h"

REGISTER_COMPONENT(HUDAbilityControl);

void HUDAbilityControl::Fields(engine::FieldVisitor& v) {
    Field(v, "SoundAbilityReady", m_SoundAbilityReady);
    Field(v, "SoundAbilityCooldown", m_SoundAbilityCooldown);
    Field(v, "TweenCooldownEnd", m_TweenCooldownEnd);
    Field(v, "TweenCanNotUse", m_TweenCanNotUse);
}

void HUDAbilityControl::Initialize(Ability* ability, Frontend* frontend) {
    m_Ability = ability;
    GUIBehaviour::Initialize(frontend);
    // m_Icon is looked up in OnInitialize, so the sprite can be set only once that has run.
    if (m_Icon && ability && ability->Settings()) m_Icon->SetSprite(ability->Settings()->Icon());
}

void HUDAbilityControl::OnInitialize() {
    HUDButtonControl::OnInitialize();
    m_Icon = SceneUtils::GetComponentInChildren<engine::Image>(this, "Image", true);
    m_ImageCooldown = SceneUtils::GetComponentInChildren<engine::Image>(this, "ImageFill", true);
    SetActive(false);
}

void HUDAbilityControl::OnShow() {
    HUDButtonControl::OnShow();
    PlayReadyEffect();
}

float HUDAbilityControl::CooldownFill() const {
    // Zero covers both a ready ability and one without a cooldown length, which would divide by
    // zero. With 3 s left of 12 s the result is 0.25.
    if (!m_Ability || m_Ability->Cooldown() == 0.0f || m_Ability->Settings()->Cooldown <= 0.0f) return 0.0f;
    return m_Ability->Cooldown() / m_Ability->Settings()->Cooldown;
}

void HUDAbilityControl::OnUpdate() {
    if (!m_Ability) return;
    if (m_ImageCooldown) m_ImageCooldown->SetFillAmount(CooldownFill());
    // An idle ability also has no cooldown left, so without the flag the effect would restart on
    // every update.
    if (m_Ability->Cooldown() <= 0.0f && m_IsReadyNotification) {
        m_IsReadyNotification = false;
        PlayReadyEffect();
    }
}

void HUDAbilityControl::Use() {
    if (!m_Ability) return;
    if (m_Ability->Activate()) {
        m_IsReadyNotification = true;
        return;
    }
    if (m_TweenCanNotUse) m_TweenCanNotUse->Restart();
    SceneUtils::TryPlayOneShot(GetFrontend() ? GetFrontend()->GetAudioSource() : nullptr, m_SoundAbilityCooldown);
}

void HUDAbilityControl::PlayReadyEffect() {
    if (m_Icon) m_Icon->SetAlpha(1.0f);
    if (m_TweenCooldownEnd) m_TweenCooldownEnd->Restart();
    SceneUtils::TryPlayOneShot(GetFrontend() ? GetFrontend()->GetAudioSource() : nullptr, m_SoundAbilityReady);
}
