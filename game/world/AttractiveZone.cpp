/*
 * Raises an alarm that keeps announcing a noise while it lasts. The player's enter and stay events
 * start it through ActivateAlarm, and OnUpdate repeats the message and runs the countdowns. It
 * ends by its own duration, by an inspection, or when the zone is switched off or finished. Being
 * active, being finished and sounding the alarm are separate states, and StopAlarm changes only
 * the last.
 */
#include "world/AttractiveZone.h"

#include <algorithm>

#include "core/EDifficulty.h"
#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(AttractiveZone);

void AttractiveZone::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "CanBeDisabled", m_CanBeDisabled);
    Field(v, "IgnoreHidingPlayer", m_IgnoreHidingPlayer);
    Field(v, "Sounds", m_Sounds);
    Field(v, "IsSilent", m_IsSilent);
    Field(v, "Duration", m_Duration);
    Field(v, "AIDeactivationDuration", m_AIDeactivationDuration);
    Field(v, "SensorActive", m_SensorActive);
    Field(v, "SensorPassive", m_SensorPassive);
    Field(v, "AttractInterval", m_AttractInterval);
}

void AttractiveZone::OnInitialize() {
    m_Audio = GetObject()->GetComponent<engine::AudioSource>();
    m_IsFinished = false;
    m_IsAlarm = false;
    SetIsActive(true);
}

void AttractiveZone::SetIsActive(bool active) {
    m_IsActive = active;
    if (m_SensorActive) m_SensorActive->SetActive(active);
    if (m_SensorPassive) m_SensorPassive->SetActive(!active);
    // A switched-off zone must not keep sounding. Switching on starts no alarm by itself; the next
    // player event does that.
    if (!active) StopAlarm();
}

void AttractiveZone::DestroyZone() {
    // Blocks every later activation until OnInitialize clears the flag; OnReset leaves it set.
    m_IsFinished = true;
    StopAlarm();
}

bool AttractiveZone::CanBeActivated(const Player* player) const {
    if (!m_IsActive || m_IsFinished || !player) return false;
    const GameplayDirector* director = GetGameplayDirector();
    // In practice the zone does not react to the player at all.
    if (director && director->Difficulty() && director->Difficulty()->Type == EDifficulty::Practice) return false;
    if (player->IsGhostMode()) return false;
    // Hiding helps only in zones that ignore hidden players; elsewhere a hidden player still sets
    // off the alarm.
    return !(player->IsHidden() && m_IgnoreHidingPlayer);
}

void AttractiveZone::OnPlayerEnter(Player* player) {
    if (CanBeActivated(player)) ActivateAlarm();
}

void AttractiveZone::OnPlayerStay(Player* player) {
    // Checked again while the player stays, so someone who leaves a hiding place inside the zone
    // sets it off without entering anew.
    if (CanBeActivated(player)) ActivateAlarm();
}

// A guard that walks into the zone looks at it as if it had come for it.
void AttractiveZone::OnEnemyEnter(Enemy* /*enemy*/) {
    // Inspect does not use its agent, so null is enough here.
    Inspect(nullptr);
}

void AttractiveZone::ActivateAlarm() {
    // The stay event calls this repeatedly; a running alarm is left alone, so neither its sound
    // nor its duration starts over.
    if (!m_IsActive || m_IsAlarm) return;
    if (!m_IsSilent) {
        const engine::AudioClip* clip = m_Sounds.GetRandomClip();
        // A zone that should be heard raises no alarm without a clip or an audio source. A silent
        // one needs neither.
        if (!clip || !m_Audio) return;
        m_Audio->SetClip(clip);
        m_Audio->SetLoop(true);
        m_Audio->Play();
    }
    if (m_Duration > 0.0f) m_SelfDeactivationTime = m_Duration;
    m_IsAlarm = true;
    // Sent after m_IsAlarm is set, so a receiver that inspects the zone right away finds the alarm
    // running.
    Messages::Send(MessageID::Noise::Appeared, this);
}

void AttractiveZone::StopAlarm() {
    if (!m_IsAlarm) return;
    if (m_Audio) m_Audio->Stop();
    m_SelfDeactivationTime = 0.0f;
    m_IsAlarm = false;
}

void AttractiveZone::OnUpdate() {
    float dt = engine::Time::DeltaTime();
    // While the zone is disabled only this countdown runs; when it reaches 0 the zone comes back
    // on, and the rest waits for the next update.
    if (m_DisabledTime > 0.0f) {
        m_DisabledTime -= dt;
        if (m_DisabledTime <= 0.0f) {
            m_DisabledTime = 0.0f;
            SetIsActive(true);
        }
        return;
    }
    if (!m_IsAlarm || m_IsFinished) return;
    // Repeats the noise every m_AttractInterval seconds, so guards that missed the first message
    // can still react.
    m_AttractTime -= dt;
    if (m_AttractTime <= 0.0f) {
        Messages::Send(MessageID::Noise::Appeared, this);
        m_AttractTime = m_AttractInterval;
    }
    // A duration of 0 or less means the alarm does not end by itself.
    if (m_Duration > 0.0f) {
        m_SelfDeactivationTime -= dt;
        if (m_SelfDeactivationTime <= 0.0f) {
            StopAlarm();
            return;
        }
    }
    // Runs only after Inspect has drawn a time. Whichever countdown ends first stops the alarm:
    // with a duration of 5 s, an inspection at 1 s that draws 2 s ends it at about 3 s.
    if (m_AIDeactivationDuration.Max > 0.0f && m_AIDeactivationTime > 0.0f) {
        m_AIDeactivationTime -= dt;
        if (m_AIDeactivationTime <= 0.0f) {
            m_AIDeactivationTime = 0.0f;
            StopAlarm();
        }
    }
}

void AttractiveZone::Inspect(Agent* /*agent*/) {
    // A countdown already running is kept, so a second guard does not prolong the first one's
    // work.
    if (!m_IsAlarm || m_IsFinished || m_AIDeactivationTime > 0.0f) return;
    // With no range set, the inspection stops the alarm at once.
    if (m_AIDeactivationDuration.Max <= 0.0f) {
        StopAlarm();
        return;
    }
    // A draw of 0 would leave no countdown running; the guard still needs a moment.
    m_AIDeactivationTime = std::max(m_AIDeactivationDuration.GetRandomValue(), 1e-4f);
}

void AttractiveZone::Deactivate(float duration) {
    if (!m_CanBeDisabled) return;
    // OnUpdate switches the zone back on only after counting down from a value above 0; with 0 or
    // less it stays off until SetIsActive(true) is called.
    m_DisabledTime = duration;
    SetIsActive(false);
}

void AttractiveZone::OnReset() {
    // Stops the sound whether or not an alarm is on, then clears the alarm and its three
    // countdowns. The active and finished states and a running disable time are kept.
    if (m_Audio) m_Audio->Stop();
    m_IsAlarm = false;
    m_SelfDeactivationTime = 0.0f;
    m_AIDeactivationTime = 0.0f;
    m_AttractTime = 0.0f;
}
