#pragma once
// Where a scene object stands: local position, rotation and scale relative to its parent, and the world values
// derived from them (kept in a cache that moves invalidate for the whole subtree).
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return m_Owner; }
    Transform* Parent() const;
    size_t ChildCount() const;
    Transform* Child(size_t index) const;
    // A child by name or by a path of names ("Head/Eye"); none when missing.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    const Vector3& LocalPosition() const { return m_LocalPosition; }
    const Quaternion& LocalRotation() const { return m_LocalRotation; }
    const Vector3& LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward); // a zero vector leaves the rotation as it is

    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    void Translate(const Vector3& worldDelta);
    void Rotate(const Vector3& eulerDegrees); // in local space
    void LookAt(const Vector3& worldTarget, const Vector3& up = Math::UP);
    glm::mat4 LocalToWorld() const;

    // Grows whenever the world placement may have changed (own move or an ancestor's); systems that mirror
    // transforms (physics, audio) compare it instead of the values.
    uint32_t Version() const { return m_Version; }
    // Grows whenever any transform's placement may have changed, so that mirror systems can skip their whole walk
    // while nothing moved.
    static uint32_t GlobalVersion() { return s_GlobalVersion; }

private:
    friend class SceneObject;
    void Invalidate();
    void UpdateWorld() const;

    static inline uint32_t s_GlobalVersion = 1;

    SceneObject& m_Owner;
    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_LocalScale{1.0f};
    uint32_t m_Version = 1;
    mutable bool m_WorldDirty = true;
    mutable Vector3 m_WorldPosition{0.0f};
    mutable Quaternion m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 m_WorldScale{1.0f};
};

} // namespace engine
