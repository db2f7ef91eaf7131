#pragma once
// One thing a guard can be doing (idling, patrolling, chasing...). The guard's state machine asks each state
// whether it wants to run and runs one at a time; a state moves the guard only through the services here: walk to
// a place, turn to a direction, the walking and alerted animator parameters, voice lines, and the crossing of
// off-mesh links.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Task.h"

namespace engine {
class AudioClip;
struct OffMeshLinkData;
} // namespace engine

class AIConfig;
class Agent;
class IAIEntity;

class AIState {
public:
    static constexpr float DEFAULT_REACTIVATION = 0.25f; // s
    static constexpr float ROTATION_DONE_ANGLE = 10.0f;  // degrees
    static constexpr float SAFE_POSITION_RADIUS = 2.0f;  // m a destination may lie off the navmesh
    static constexpr float LINK_MIN_SPEED = 2.0f;        // m/s across a link for a guard set to stand
    static constexpr float DOOR_WAIT_TIME = 1.0f;        // s before going through a door the guard opened

    explicit AIState(IAIEntity* entity);
    virtual ~AIState() = default;

    // What the guard is doing, for the message trace ("patrols").
    virtual const char* Name() const = 0;

    bool IsFinished = false;
    engine::Vector3 TargePosition{0.0f}; // where it walks; zero: nowhere
    engine::Vector3 LookDirection{0.0f}; // where it turns; zero: no turn
    std::vector<const engine::AudioClip*> Speeches;

    // s after an exit during which the state may not run.
    virtual float ReactivationDuration() const { return DEFAULT_REACTIVATION; }
    virtual void OnEnterState() {}
    virtual void OnExitState() {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnClean() {}
    virtual void OnDestinationReached() { TargePosition = engine::Vector3(0.0f); }
    virtual void OnRotationFinished() { LookDirection = engine::Vector3(0.0f); }
    virtual bool GetIsValid() const;
    bool IsValid() const { return GetIsValid(); }

    void ExitState();
    void Update(float deltaTime);

    IAIEntity* AIEntity() const { return m_AIEntity; }
    Agent* Owner() const;
    AIConfig* Config() const;

protected:
    // Asks for a walk to the reachable point nearest `position`; false (nothing changed) when there is none.
    // `minDistance` not above 0: the config's pursuit stop distance.
    bool GoTo(const engine::Vector3& position, float minDistance = 0.0f);
    bool GetIsValidPosition(const engine::Vector3& position) const;
    void SetMoveAnim();
    void SetAlertAnim();
    void Speak();
    void RotateToDiraction(const engine::Vector3& direction) { LookDirection = direction; }
    // Turns the guard about the vertical towards `direction` by at most `maxDegrees`; a direction with no
    // horizontal part keeps the rotation.
    void TurnTowards(const engine::Vector3& direction, float maxDegrees);
    // Horizontal angle in degrees between the guard's heading and `direction`; 0 without a horizontal part.
    float HeadingAngleTo(const engine::Vector3& direction) const;
    // Whether the guard's target is the player, seen or not.
    Agent* TargetAgent() const;
    bool IsCharmed() const;
    bool HasValidTarget() const;
    float SceneTime() const;

private:
    void HandleOffMeshLink();
    engine::Task TraverseOffMeshLink(engine::OffMeshLinkData link);

    IAIEntity* m_AIEntity = nullptr;
    float m_ReactivationTime = 0.0f; // scene time before which the state may not run again
    float m_MinGoToDistance = 0.0f;  // m
    engine::TaskHandle m_OffmeshLinkTask;
    const engine::AudioClip* m_PlannedSpeach = nullptr;
    std::vector<const engine::AudioClip*> m_AvailableSpeeches;
    float m_WaitTimer = 0.0f; // s the guard stands before crossing a link
};
