#pragma once
// An alarm zone: a sensor the player sets off by walking in. It sounds and keeps drawing the guards with noise until
// it stops by itself, a guard switches it off, the security console disarms it for a while, or it is destroyed.
#include "core/FloatRange.h"
#include "core/Sounds.h"
#include "gameplay/ISecurityObject.h"
#include "world/IAttractiveObject.h"
#include "world/Trigger.h"

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

class AttractiveZone : public Trigger, public IAttractiveObject, public ISecurityObject {
public:
    static constexpr float DEFAULT_ATTRACT_INTERVAL = 10.0f; // s

    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active);
    bool IsAlarm() const { return m_IsAlarm; }
    bool IsFinished() const { return m_IsFinished; }
    // Finished for good: the zone never sounds again.
    void DestroyZone();

    engine::Vector3 Position() const override { return BaseBehaviour::Position(); }
    void Inspect(Agent* agent) override;
    void Deactivate(float duration) override;

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnPlayerEnter(Player* player) override;
    void OnPlayerStay(Player* player) override;
    void OnEnemyEnter(Enemy* enemy) override;
    void OnReset() override;

private:
    bool CanBeActivated(const Player* player) const;
    void ActivateAlarm();
    void StopAlarm();

    // Set on the level.
    bool m_CanBeDisabled = false;
    bool m_IgnoreHidingPlayer = false;
    Sounds m_Sounds;
    bool m_IsSilent = false;                            // attracts without a sound
    float m_Duration = 0.0f;                            // s the alarm sounds; <= 0: until stopped
    FloatRange m_AIDeactivationDuration;                // s a guard needs to switch it off; max <= 0: at once
    engine::SceneObject* m_SensorActive = nullptr;      // shown while armed
    engine::SceneObject* m_SensorPassive = nullptr;     // shown while disarmed
    float m_AttractInterval = DEFAULT_ATTRACT_INTERVAL; // s between the noises of a sounding alarm

    engine::AudioSource* m_Audio = nullptr;
    bool m_IsFinished = false;
    bool m_IsAlarm = false;
    float m_SelfDeactivationTime = 0.0f; // s left of the alarm's own duration
    float m_AIDeactivationTime = 0.0f;   // s left until the inspecting guard has it off; 0: no guard at it
    float m_AttractTime = 0.0f;          // s to the next noise
    float m_DisabledTime = 0.0f;         // s left of the security console's disarming
    bool m_IsActive = true;
};
