#pragma once
// A connection across a gap of the navmesh (a door, a gap in a fence): agents path through it, stop at its start
// and report it; the game carries them across and then completes the link. Its ends are objects, or points in the
// link's own space; they are fixed when the navmesh is built. Switching it off (or deactivating its object) closes
// the connection for every path at once.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class OffMeshLink : public Component {
public:
    ~OffMeshLink() override;

    bool Activated() const { return m_Activated; }
    void SetActivated(bool activated);
    // Open for paths: activated, enabled, on an active object.
    bool IsOpen() const { return m_Activated && IsActiveAndEnabled(); }
    bool BiDirectional() const { return m_BiDirectional; }
    int Area() const { return m_Area; }
    float Radius() const { return m_Radius; }
    Vector3 StartPosition() const;
    Vector3 EndPosition() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject* m_Start = nullptr; // or, without one, m_StartPoint in the link's space
    SceneObject* m_End = nullptr;
    Vector3 m_StartPoint{0.0f, 0.0f, -1.0f}; // m
    Vector3 m_EndPoint{0.0f, 0.0f, 1.0f};    // m
    bool m_BiDirectional = true;
    bool m_Activated = true;
    int m_Area = 0;        // 0..14
    float m_Radius = 0.5f; // m: how far from each end the navmesh may lie
};

// The link an agent stands on: its ends in the direction of travel, and the link (whose object is its owner).
struct OffMeshLinkData {
    Vector3 StartPos{0.0f};
    Vector3 EndPos{0.0f};
    OffMeshLink* Link = nullptr;
    bool Valid = false;
    SceneObject* Owner() const { return Link ? Link->GetObject() : nullptr; }
};

} // namespace engine
