#pragma once
// A character that walks the navmesh (guards, bystanders): it plans a path to its destination, is steered by the
// crowd around other agents, and moves and turns its object. It stops at the start of an off-mesh link on its
// path and reports it; the game carries it across and calls CompleteOffMeshLink. Moving its object from code
// (a respawn, a carried crossing) puts the agent where the object is.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    // Plans a path to `target` (cheap when it did not move); false when the agent or the target is off the mesh
    // or nothing connects them. A partial path still walks as far as it goes.
    bool SetDestination(const Vector3& target);
    const Vector3& Destination() const { return m_Destination; }
    void ResetPath();
    bool HasPath() const { return m_HasPath; }
    bool PathPending() const;
    ENavMeshPathStatus PathStatus() const { return m_PathStatus; }
    // m along the path still to go (through a link on the way, as the crow flies after it); 0 without a path.
    float RemainingDistance() const;
    Vector3 Velocity() const; // m/s
    // Where the crowd has the agent (its object lags when UpdatePosition is off).
    Vector3 NextPosition() const;

    // Puts the agent, and its object, on the navmesh point nearest `position`; drops its path. False when no
    // mesh is near.
    bool Warp(const Vector3& position);
    bool IsOnNavMesh() const;

    bool IsStopped() const { return m_IsStopped; }
    void SetStopped(bool stopped);
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    float AngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = degreesPerSecond; }
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    int AreaMask() const { return m_AreaMask; }
    void SetAreaMask(int mask);
    bool UpdatePosition() const { return m_UpdatePosition; }
    void SetUpdatePosition(bool update);
    bool UpdateRotation() const { return m_UpdateRotation; }
    void SetUpdateRotation(bool update) { m_UpdateRotation = update; }

    bool IsOnOffMeshLink() const { return m_OnLink; }
    const OffMeshLinkData& CurrentOffMeshLinkData() const { return m_LinkData; }
    // Ends the crossing of the link it stands on: the agent goes on from the link's end.
    void CompleteOffMeshLink();

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;

    bool EnsurePlaced();
    bool PlaceAt(const Vector3& position);
    void LeaveCrowd();
    bool Plan();
    void RequestLeg();
    void ApplyParameters();
    float BrakingSpeed() const;
    void BeforeCrowd();
    void AfterCrowd(float dt);
    float AgentRadius() const;
    float AgentHeight() const;

    float m_Speed = 3.5f;            // m/s, >= 0
    float m_Acceleration = 8.0f;     // m/s², > 0
    float m_AngularSpeed = 120.0f;   // degrees/s
    float m_StoppingDistance = 0.0f; // m: it stops this near its destination
    float m_Radius = 0.0f;           // m; 0 for the navmesh's agent radius
    float m_Height = 0.0f;           // m; 0 for the navmesh's agent height
    int m_AreaMask = -1;             // areas it may walk
    bool m_IsStopped = false;
    bool m_UpdatePosition = true;
    bool m_UpdateRotation = true;

    int m_CrowdIndex = -1;
    unsigned m_Generation = 0;     // of the navmesh it was placed on
    uint32_t m_WrittenVersion = 0; // of its transform, after the agent moved it
    bool m_HasPath = false;
    ENavMeshPathStatus m_PathStatus = ENavMeshPathStatus::Invalid;
    Vector3 m_Destination{0.0f};
    Vector3 m_Target{0.0f}; // the destination on the mesh
    uint32_t m_TargetRef = 0;
    // The part of the path the crowd walks now: to the destination, or to the start of a link.
    Vector3 m_LegEnd{0.0f};
    uint32_t m_LegRef = 0;
    int m_LegLink = -1; // index of the link it ends at, -1 for none
    Vector3 m_LinkStart{0.0f}, m_LinkEnd{0.0f};
    float m_PlannedLength = 0.0f; // m: of the whole path when it was planned
    float m_AppliedSpeed = 0.0f;  // m/s: the speed the crowd was given (lower while braking)
    bool m_Arrived = false;
    bool m_Replan = false; // a link opened or closed
    bool m_OnLink = false;
    float m_LinkWait = 0.0f;    // s it has stood near the start of its link without getting onto it
    float m_StallTime = 0.0f;   // s it has stayed near m_StallFrom on its way
    Vector3 m_StallFrom{0.0f};  // where it stood when m_StallTime began
    float m_PushThrough = 0.0f; // s left of walking without steering round the others
    OffMeshLinkData m_LinkData;
    bool m_Warned = false;
};

} // namespace engine
