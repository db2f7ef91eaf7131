#pragma once
// A guard's eyes: each frame they look for the player within the sight range and the field of view, with one ray
// from the eye point to the player's aim point that must reach the player (or a hiding place with the player in
// it) first. Seeing the player is remembered as a sighting, shared with the guards nearby, and alerts the guard;
// losing sight of a player who did not hide leaves a fact of where the player was last seen.
#include <cstdint>

#include "ai/SensorBase.h"

namespace engine {
class SceneObject;
}

class IAIEntity;
class MessageArg;
class Player;

class SensorEyes : public SensorBase {
public:
    static constexpr float ALERT_DURATION = 20.0f;     // s of alert on newly seeing the player
    static constexpr float SEE_HIDING_DISTANCE = 6.0f; // m within which a guard sees the tracked player hide

    SensorEyes(Agent* owner, engine::SceneObject* eyesPosition);

    bool CanSeeHiddenTarget() const { return m_CanSeeHiddenTarget; }
    Agent* Target() const { return m_Target; }
    void SetTarget(Agent* target) { m_Target = target; }
    // The sight test; the seeking guard passes true to look into hiding places too.
    bool GetHasVisualTarget(bool seeHiddenTarget) { return CanSeeValidTarget(seeHiddenTarget); }
    engine::SceneObject* EyesPosition() const { return m_SensorPosition; }
    float MaxRange() const { return m_MaxRange; }
    float MaxAngle() const { return m_MaxAngle; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnClean() override;
    void OnUpdate(float deltaTime) override;

private:
    Player* GetPlayer();
    bool CanSeeValidTarget(bool seeHiddenTarget);
    void UpdateTarget();
    void TryReportTargetLost();
    void OnHidingPlacePlayerEnter(const MessageArg& sender, const MessageArg& payload);
    void OnHidingPlacePlayerLeave(const MessageArg& sender, const MessageArg& payload);

    bool m_CanSeeHiddenTarget = false;
    uint32_t m_LayerMask = 0;
    float m_MaxRange = 0.0f; // m
    float m_MaxAngle = 0.0f; // degrees, the whole horizontal field of view
    Player* m_TargetStatic = nullptr;
    engine::SceneObject* m_SensorPosition = nullptr;
    IAIEntity* m_AIEntity = nullptr;
    Agent* m_Target = nullptr;
};
