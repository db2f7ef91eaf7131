/*
 * Turns a camera head between two fixed directions until its trigger volume reports a visible
 * player, then turns it after that player and raises an alarm. The trigger callbacks set the
 * target and OnUpdate acts on it, following while there is one and sweeping while there is none.
 * Initialize must come first: updates do nothing without a director. Switching on and off goes
 * through SetActiveState, which also ends a running alarm when the camera goes off.
 */
#include "ai/SecurityCamera.h"

#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "world/Trigger.h"

REGISTER_COMPONENT(SecurityCamera);

void SecurityCamera::Fields(engine::FieldVisitor& v) {
    Field(v, "ScanAngle", m_ScanAngle);
    Field(v, "ScanInterval", m_ScanInterval);
    Field(v, "RotationScanSpeed", m_RotationScanSpeed);
    Field(v, "Rotator", m_Rotator);
    Field(v, "SensorActive", m_SensorActive);
    Field(v, "SensorPassive", m_SensorPassive);
}

void SecurityCamera::Initialize(GameplayDirector* director) {
    m_Director = director;
    // Without a separate head the whole camera object turns.
    if (!m_Rotator) m_Rotator = GetObject();
    m_Audio = GetObject()->GetComponent<engine::AudioSource>();
    m_Trigger = GetObject()->GetComponentInChildren<Trigger>(true);
    if (m_Trigger) {
        // The listeners are registered under this camera as their owner, which lets Deinitialize
        // remove all three with one call. They capture the camera, so they must not outlive it.
        m_Trigger->AddAgentEnter([this](Agent* agent) { OnAgentEnter(agent); }, this);
        m_Trigger->AddAgentExit([this](Agent* agent) { OnAgentExit(agent); }, this);
        m_Trigger->AddAgentStay([this](Agent* agent) { OnAgentStay(agent); }, this);
    } else {
        // It cannot see anyone, so it stays off; the rest of the level plays on.
        engine::Log::Error("SecurityCamera.cpp Initialize: camera \"" + GetObject()->Name() + "\" has no view volume");
    }
    m_ScanDir = engine::Vector3(0.0f);
    engine::Vector3 forward = m_Rotator->GetTransform().Forward();
    // Both ends are taken once from the head's forward at set-up and stay fixed in the world,
    // however the head turns later. An angle of 45 gives ends 90 degrees apart.
    m_LeftScanDir = engine::Math::Rotate(engine::Math::AngleAxis(-m_ScanAngle, engine::Math::UP), forward);
    m_RightScanDir = engine::Math::Rotate(engine::Math::AngleAxis(m_ScanAngle, engine::Math::UP), forward);
    SetActiveState(CanWatch());
}

void SecurityCamera::Deinitialize() {
    if (m_Trigger) m_Trigger->RemoveAgentListeners(this);
}

void SecurityCamera::Reset() {
    // Ends the alarm and forgets the player, but leaves a switch-off and its remaining time as
    // they are.
    m_AlarmEndTime = 0.0f;
    m_Target = nullptr;
    StopAlarmSound();
}

void SecurityCamera::Deactivate(float duration) {
    m_DisabledTime = duration;
    SetActiveState(false);
}

bool SecurityCamera::CanWatch() const {
    const DifficultySettings* difficulty = m_Director ? m_Director->Difficulty() : nullptr;
    bool practice = difficulty && difficulty->Type == EDifficulty::Practice;
    return m_Trigger && !practice;
}

void SecurityCamera::SetActiveState(bool active) {
    m_IsActive = active;
    if (m_SensorActive) m_SensorActive->SetActive(active);
    if (m_SensorPassive) m_SensorPassive->SetActive(!active);
    // Switching off also drops the target and the alarm; otherwise the head would go on following
    // a player it no longer watches.
    if (active) return;
    m_AlarmEndTime = 0.0f;
    m_Target = nullptr;
    StopAlarmSound();
}

engine::Vector3 SecurityCamera::HeadForward() const {
    return m_Rotator ? m_Rotator->GetTransform().Forward() : Forward();
}

void SecurityCamera::OnUpdate() {
    if (!m_Director) return;
    float dt = engine::Time::DeltaTime();
    if (m_DisabledTime > 0.0f) {
        m_DisabledTime -= dt;
        if (m_DisabledTime < 0.0f) {
            m_DisabledTime = 0.0f;
            // Asked again here, so the end of a switch-off does not turn on a camera that has no
            // view volume or is kept off by the difficulty.
            if (CanWatch()) SetActiveState(true);
        }
    }
    // The head moves on while switched off; only the watching stops.
    if (m_Target) {
        UpdateTarget();
    } else {
        UpdateIdle();
    }
    if (m_AlarmEndTime != 0.0f) {
        m_AlarmEndTime -= dt;
        if (m_AlarmEndTime <= 0.0f) {
            m_AlarmEndTime = 0.0f;
            StopAlarmSound();
        }
    }
}

void SecurityCamera::UpdateIdle() {
    float now = engine::Time::SceneTime();
    // Scene time goes on while a player is followed, so after a chase longer than the interval the
    // first idle frame already changes the sweep direction.
    if (now > m_NextScanTime) {
        m_NextScanTime = now + m_ScanInterval.GetRandomValue();
        // Right end to left, left end to right; the first sweep goes left.
        m_ScanDir = m_ScanDir == m_LeftScanDir ? m_RightScanDir : m_LeftScanDir;
    }
    if (engine::Math::SqrMagnitude(m_ScanDir) > 0.0f) RotateToDirection(m_ScanDir, m_RotationScanSpeed);
}

void SecurityCamera::UpdateTarget() {
    auto* player = dynamic_cast<Player*>(m_Target);
    // Hiding shakes the camera off at once; the alarm sound still runs for its remaining time.
    if (player && player->IsHidden()) {
        m_Target = nullptr;
        return;
    }
    engine::Vector3 toTarget = m_Target->Position() - m_Rotator->GetTransform().Position();
    RotateToDirection(engine::Math::Normalize(toTarget), m_RotationScanSpeed);
}

float SecurityCamera::RotateToDirection(const engine::Vector3& direction, float speed) {
    engine::Transform& head = m_Rotator->GetTransform();
    engine::Quaternion look = engine::Math::LookRotation(direction, engine::Math::UP, head.Rotation());
    float angle = engine::Math::Angle(head.Rotation(), look);
    // Within this angle the head does not turn, so it comes to rest slightly short of the
    // direction.
    if (angle <= HOLD_ANGLE) return angle;
    // The speed is in radians and RotateTowards takes degrees: 2 rad/s over a 0.02 s frame allows
    // about 2.3 degrees.
    float maxDegrees = speed * engine::Time::DeltaTime() * engine::Math::RAD2DEG;
    head.SetRotation(engine::Math::RotateTowards(head.Rotation(), look, maxDegrees));
    return angle;
}

void SecurityCamera::OnAgentEnter(Agent* agent) {
    if (auto* player = dynamic_cast<Player*>(agent)) PlayerEnter(player);
}

void SecurityCamera::OnAgentStay(Agent* agent) {
    // A player who stops hiding inside the view is seen then.
    auto* player = dynamic_cast<Player*>(agent);
    // With a target already held nothing happens, so a player who stays in view sets the alarm off
    // once and not at each call.
    if (!m_Target && player && !player->IsHidden()) PlayerEnter(player);
}

void SecurityCamera::OnAgentExit(Agent* agent) {
    auto* player = dynamic_cast<Player*>(agent);
    if (player && m_IsActive && !player->IsHidden()) m_Target = nullptr;
}

void SecurityCamera::PlayerEnter(Player* player) {
    if (!m_IsActive || player->IsHidden() || player->IsGhostMode()) return;
    m_Target = player;
    TriggerAlarm();
}

void SecurityCamera::TriggerAlarm() {
    // A loop that is still playing is left to run on, so a new sighting extends the alarm without
    // restarting its sound.
    if (m_Audio && !m_Audio->IsPlaying()) {
        m_Audio->SetLoop(true);
        m_Audio->Play();
    }
    // Stored before the message goes out, because the guards' ears ask this camera for its
    // Position() when they handle the noise.
    m_AlarmPosition = m_Target->Position();
    const GameSettings* settings = m_Director->GetGameSettings();
    m_AlarmEndTime = settings ? settings->Security.AlarmDuration : 0.0f;
    Messages::Send(MessageID::Noise::Appeared, this);
}

void SecurityCamera::StopAlarmSound() {
    if (m_Audio) m_Audio->Stop();
}
