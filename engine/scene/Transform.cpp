/*
 * Keeps the local placement as the source and derives the world placement from it on demand.
 * Setters store a local value and mark the subtree dirty; world getters first run UpdateWorld,
 * which recomputes this transform and its dirty ancestors, top down. World setters convert their
 * argument into the parent's space and end in the local setters, so the finite check and the
 * invalidation happen there. Hierarchy calls are passed on to the owning scene object.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    return m_Owner.Parent() ? &m_Owner.Parent()->GetTransform() : nullptr;
}
size_t Transform::ChildCount() const {
    return m_Owner.ChildCount();
}
Transform* Transform::Child(size_t index) const {
    SceneObject* child = m_Owner.Child(index);
    return child ? &child->GetTransform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = m_Owner.FindChild(path);
    return o ? &o->GetTransform() : nullptr;
}
void Transform::SetParent(Transform* parent, bool keepWorld) {
    m_Owner.SetParent(parent ? &parent->GetObject() : nullptr, keepWorld);
}
int Transform::SiblingIndex() const {
    return m_Owner.SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    m_Owner.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // Relies on the scene object accepting an index past the last sibling.
    m_Owner.SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    m_Owner.SetSiblingIndex(0);
}

// Both counters grow before the early return, so a second move with no read in between still
// changes this transform's version.
void Transform::Invalidate() {
    ++m_Version;
    ++s_GlobalVersion;
    if (m_WorldDirty) return; // every descendant of a dirty transform is dirty already
    m_WorldDirty = true;
    for (size_t i = 0; i < m_Owner.ChildCount(); ++i)
        m_Owner.Child(i)->GetTransform().Invalidate();
}

void Transform::UpdateWorld() const {
    if (!m_WorldDirty) return;
    if (const Transform* p = Parent()) {
        // The parent goes first because its world values feed the lines below. It also keeps a
        // clean transform from having a dirty ancestor, which the early return in Invalidate
        // depends on.
        p->UpdateWorld();
        // Normalizing at each level stops rounding errors from building up along deep chains.
        m_WorldRotation = glm::normalize(p->m_WorldRotation * m_LocalRotation);
        m_WorldScale = p->m_WorldScale * m_LocalScale;
        // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, local x
        // = 1 lands at 10 + 2 * 1 = 12.
        m_WorldPosition = p->m_WorldPosition + p->m_WorldRotation * (p->m_WorldScale * m_LocalPosition);
    } else {
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
        m_WorldPosition = m_LocalPosition;
    }
    m_WorldDirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    // A NaN or infinite value is dropped and the old one stays, without a version change; stored,
    // it would spread to the descendants through UpdateWorld.
    if (!Math::IsFinite(p)) return;
    m_LocalPosition = p;
    Invalidate();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    if (!Math::IsFinite(q)) return;
    m_LocalRotation = glm::normalize(q);
    Invalidate();
}
void Transform::SetLocalScale(const Vector3& s) {
    if (!Math::IsFinite(s)) return;
    m_LocalScale = s;
    Invalidate();
}
Vector3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(m_LocalRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return m_WorldPosition;
}
Quaternion Transform::Rotation() const {
    UpdateWorld();
    return m_WorldRotation;
}
Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return m_WorldScale;
}

// Divides per axis, with 0 for a zero divisor: 6 / 2 gives 3, 6 / 0 gives 0. A parent flattened on
// one axis thus still yields a finite local position, which SetLocalPosition would otherwise
// refuse.
static Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return Vector3(div(a.x, b.x), div(a.y, b.y), div(a.z, b.z));
}

void Transform::SetPosition(const Vector3& p) {
    if (const Transform* parent = Parent()) {
        SetLocalPosition(parent->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}
void Transform::SetRotation(const Quaternion& q) {
    if (const Transform* parent = Parent()) {
        // UpdateWorld computes parent * local, so multiplying by the parent's inverse on the left
        // leaves the local part.
        SetLocalRotation(glm::inverse(parent->Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}
// The two parts are checked separately: if one argument is not finite, the other still takes
// effect.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}
Vector3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Math::Euler(degrees));
}

Vector3 Transform::Forward() const {
    return Rotation() * Math::FORWARD;
}
Vector3 Transform::Right() const {
    return Rotation() * Math::RIGHT;
}
Vector3 Transform::Up() const {
    return Rotation() * Math::UP;
}
void Transform::SetForward(const Vector3& forward) {
    SetRotation(Math::LookRotation(forward, Math::UP, Rotation()));
}

// Uses the rotation only, so neither position nor scale affects the result and the length of `d`
// is kept.
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(Rotation()) * d;
}
Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return m_WorldPosition + m_WorldRotation * (m_WorldScale * p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order. With position x = 10, scale 2 and no rotation, world
    // x = 12 becomes 2, then 1.
    return SafeDivide(glm::inverse(m_WorldRotation) * (p - m_WorldPosition), m_WorldScale);
}
void Transform::Translate(const Vector3& worldDelta) {
    SetPosition(Position() + worldDelta);
}
void Transform::Rotate(const Vector3& eulerDegrees) {
    // The new turn is multiplied on the right, so it happens about the object's own axes; on the
    // left it would turn about the parent's.
    SetLocalRotation(m_LocalRotation * Math::Euler(eulerDegrees));
}
void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    SetRotation(Math::LookRotation(worldTarget - Position(), up, Rotation()));
}

glm::mat4 Transform::LocalToWorld() const {
    UpdateWorld();
    // glm matrices are column-major: the first three columns are the rotated axes, each stretched
    // by its scale, and the fourth is the translation. The result maps points as TransformPoint
    // does.
    glm::mat4 m = glm::mat4_cast(m_WorldRotation);
    m[0] *= m_WorldScale.x;
    m[1] *= m_WorldScale.y;
    m[2] *= m_WorldScale.z;
    m[3] = glm::vec4(m_WorldPosition, 1.0f);
    return m;
}

} // namespace engine
