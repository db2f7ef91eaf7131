/*
 * Runs the launch as a coroutine started when the button's interaction finishes. The rocket is
 * found among the director's pickups by comparing item IDs with the blocking item, and use is
 * refused while there is none. Launch then plays the countdown, voice and explosion through the
 * audio manager's source for interactives, sets the rocket's animator going and hands the pickup
 * over after the flight.
 */
#include "world/RocketLaunchControl.h"

#include "audio/AudioManager.h"
#include "core/ItemSettings.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(RocketLaunchControl);

namespace {
constexpr std::string_view ACTIVATE = "activate";
}

void RocketLaunchControl::Fields(engine::FieldVisitor& v) {
    AnimatedInteractiveObject::Fields(v);
    Field(v, "CountdownSounds", m_CountdownSounds);
    Field(v, "LaunchVoice", m_LaunchVoice);
    Field(v, "Explosion", m_Explosion);
}

bool RocketLaunchControl::OnCanInteract(Agent* agent) {
    return AnimatedInteractiveObject::OnCanInteract(agent) && FindRocket();
}

Pickup* RocketLaunchControl::FindRocket() {
    // Both outcomes of the search are cached, so the error is logged at most once. Without a
    // director nothing is marked missing, and a later call searches again.
    if (m_Rocket || m_IsRocketMissing || !GetGameplayDirector()) return m_Rocket;
    for (Pickup* pickup : GetGameplayDirector()->Pickups()) {
        if (pickup->Settings() && pickup->Settings()->ID() == BlockingItem()) {
            m_Rocket = pickup;
            return m_Rocket;
        }
    }
    m_IsRocketMissing = true;
    engine::Log::Error("RocketLaunchControl::FindRocket: no pickup of the rocket item \"" + BlockingItem() + "\" at " +
                       GetObject()->Name() + "; the launch control cannot be used");
    return nullptr;
}

void RocketLaunchControl::OnInteractionFinished(Agent* agent) {
    AnimatedInteractiveObject::OnInteractionFinished(agent);
    // A launch by anyone gives the rocket to the player, who waits for it at the pad.
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    // FindRocket must succeed here because Launch uses m_Rocket without a check. m_IsLaunching
    // keeps a second finish from starting another launch during the first.
    if (!FindRocket() || !player || m_IsLaunching) return;
    m_IsLaunching = true;
    StartTask(Launch(player));
}

void RocketLaunchControl::Play(const engine::AudioClip* clip) {
    AudioManager* audio = GetGameplayDirector() ? GetGameplayDirector()->GetAudioManager() : nullptr;
    if (clip && audio && audio->Interactives()) audio->Interactives()->PlayOneShot(clip);
}

engine::Task RocketLaunchControl::Launch(Player* player) {
    const std::vector<const engine::AudioClip*>& countdown = m_CountdownSounds.Clips;
    for (auto clip = countdown.rbegin(); clip != countdown.rend(); ++clip) {
        Play(*clip);
        // Waits out each clip so that they don't overlap: three clips of 1 s take 3 * (1 + 0.25) =
        // 3.75 s. An empty entry still costs the pause.
        co_await engine::WaitSeconds((*clip ? (*clip)->Length() : 0.0f) + COUNTDOWN_PAUSE);
    }
    Play(m_LaunchVoice);
    co_await engine::WaitSeconds(m_LaunchVoice ? m_LaunchVoice->Length() : 0.0f);
    Play(m_Explosion);
    engine::Animator* animator = m_Rocket->GetObject()->GetComponent<engine::Animator>();
    if (animator && animator->HasParameter(ACTIVATE)) animator->SetBool(ACTIVATE, true);
    // The explosion isn't waited for, so the flight time runs from the moment its sound and the
    // animation start.
    co_await engine::WaitSeconds(FLIGHT_TIME);
    player->TakeItem(m_Rocket);
    m_IsLaunching = false;
}
