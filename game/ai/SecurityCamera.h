#pragma once
// A security camera on a wall: its head sweeps left and right, and when the player walks into its view volume
// unhidden it follows the player, sounds its alarm and makes a noise at the spot, which draws the guards there.
// The security console switches it off for a while; at the easiest difficulty it stays off.
#include "core/BaseBehaviour.h"
#include "core/FloatRange.h"
#include "gameplay/IGameplayObject.h"
#include "gameplay/ISecurityObject.h"
#include "world/IAttractiveObject.h"

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

class Agent;
class Player;
class Trigger;

class SecurityCamera : public BaseBehaviour, public IGameplayObject, public IAttractiveObject, public ISecurityObject {
public:
    static constexpr float HOLD_ANGLE = 1.0f; // degrees; the head holds still this close to where it turns

    // Level object.
    bool IsInitialized() const override { return m_Director != nullptr; }
    GameplayDirector* GetGameplayDirector() const override { return m_Director; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override;
    void Reset() override;

    // Where the player was seen last: the guards come here.
    engine::Vector3 Position() const override { return m_AlarmPosition; }
    void Inspect(Agent* /*agent*/) override {}

    void Deactivate(float duration) override;

    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active) { SetActiveState(active); }
    // The player while seen; none otherwise.
    Agent* Target() const { return m_Target; }
    bool IsAlarm() const { return m_AlarmEndTime > 0.0f; }
    // The head's world forward direction.
    engine::Vector3 HeadForward() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnUpdate() override;

private:
    void SetActiveState(bool active);
    // Watching is possible: a view volume, and not the easiest difficulty.
    bool CanWatch() const;
    void UpdateIdle();
    void UpdateTarget();
    // Turns the head towards `direction` by at most `speed` rad/s this frame; the angle (degrees) before turning.
    float RotateToDirection(const engine::Vector3& direction, float speed);
    void OnAgentEnter(Agent* agent);
    void OnAgentExit(Agent* agent);
    void OnAgentStay(Agent* agent);
    void PlayerEnter(Player* player);
    void TriggerAlarm();
    void StopAlarmSound();

    float m_ScanAngle = 45.0f;                      // scene data: degrees each side of the head's initial forward
    FloatRange m_ScanInterval{7.0f, 12.0f};         // scene data: s between changes of sweep direction
    float m_RotationScanSpeed = 2.0f;               // scene data: rad/s of the head, sweeping and following
    engine::SceneObject* m_Rotator = nullptr;       // scene data: the turning head
    engine::SceneObject* m_SensorActive = nullptr;  // scene data: shown while the camera watches
    engine::SceneObject* m_SensorPassive = nullptr; // scene data: shown while it is switched off
    GameplayDirector* m_Director = nullptr;
    engine::Vector3 m_ScanDir{0.0f}; // the sweep's current end; zero before the first sweep
    engine::Vector3 m_LeftScanDir{0.0f};
    engine::Vector3 m_RightScanDir{0.0f};
    float m_NextScanTime = 0.0f;  // scene time of the next change of sweep direction, s
    Trigger* m_Trigger = nullptr; // the view volume, among the descendants
    Agent* m_Target = nullptr;
    engine::Vector3 m_AlarmPosition{0.0f};
    engine::AudioSource* m_Audio = nullptr; // the alarm, played in a loop
    float m_AlarmEndTime = 0.0f;            // s of alarm sound left; 0 when silent
    float m_DisabledTime = 0.0f;            // s left of a switch-off by the console
    bool m_IsActive = false;
};
