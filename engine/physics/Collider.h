#pragma once
// A solid or trigger volume on a scene object. Its layer and tag are its object's. The physics world holds it while
// it is enabled on an active object; it follows its object's placement. Box, sphere, capsule and static triangle
// mesh kinds describe their shape; the character capsule is a collider too.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Rigidbody;

enum class EColliderShape { Box, Sphere, Capsule, Mesh };

// The axis a capsule lies along, in its object's space.
enum class EAxis { X, Y, Z };
inline std::span<const EnumEntry> EnumTable(EAxis) {
    static const EnumEntry table[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};
    return table;
}

// The shape of a collider in its object's space, before the object's scale.
struct ColliderShape {
    EColliderShape Kind = EColliderShape::Box;
    Vector3 Center{0.0f};              // m, offset from the object's origin
    Vector3 Size{1.0f};                // box: edge lengths, m, > 0
    float Radius = 0.5f;               // sphere, capsule: m, > 0
    float Height = 2.0f;               // capsule: m, end caps included, > 0
    EAxis Axis = EAxis::Y;             // capsule
    std::span<const Vector3> Vertices; // mesh
    std::span<const int> Triangles;    // mesh: three vertex indices per triangle
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    const Vector3& Center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    // Navmesh input: floors, stairs, and the walls and furniture that stand on them (the build decides what is
    // walkable by slope and headroom). The area of the walkable parts: bit n of an area mask stands for area n.
    bool NavStatic() const { return m_NavStatic; }
    int NavArea() const { return m_NavArea; }
    static constexpr int NAV_AREA_NOT_WALKABLE = 1; // an area that blocks the navmesh like a wall
    static constexpr int NAV_AREA_COUNT = 15;       // areas 0..14

    // The rigid body that moves this collider: on its own object or the nearest ancestor; none for static ones.
    Rigidbody* AttachedRigidbody() const;
    // Whether the physics world holds this collider now.
    bool IsRegistered() const { return m_Slot >= 0; }
    // Unique per collider and growing in the order colliders are made (stable orders of hits).
    uint32_t Serial() const { return m_Serial; }

    // The shape; false when it is degenerate (the collider then collides with nothing). A mesh's indices are
    // checked here.
    virtual bool Describe(ColliderShape& out) const = 0;
    // The shape's surface in world space, triangles facing outwards (clockwise seen from outside): navmesh input.
    // False for a degenerate shape.
    bool AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const;
    // Where the collider's world shape sits: the object's placement moved by the centre (rotation included).
    Vector3 WorldCenter() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Kinds call this when their shape changed at run time; the world rebuilds the collider.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool m_IsTrigger = false;
    Vector3 m_Center{0.0f};
    bool m_NavStatic = false;
    int m_NavArea = 0; // 0..14
    int m_Slot = -1;   // in the physics world, -1 while out of it
    uint32_t m_Serial;
};

} // namespace engine
