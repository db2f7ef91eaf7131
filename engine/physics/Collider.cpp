/*
 * Ties a collider to the physics world and turns its shape into world-space triangles. Enabling
 * registers it, disabling unregisters it, and a setter that changes something goes through
 * ShapeChanged, which rebuilds or registers it while it is active. For triangles, the derived
 * class gives its shape through Describe; the surface is gathered in the object's space, and only
 * then moved into the world.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
uint32_t s_NextSerial = 1;
constexpr int ROUND_SEGMENTS = 12; // around a sphere or capsule
constexpr int HALF_RINGS = 3;      // from a pole to the equator

// Appends a closed convex surface given as rings of points: faces are turned to face away from `inside`.
void AppendRings(const std::vector<Vector3>& points, int rings, const Vector3& inside, std::vector<Vector3>& vertices,
                 std::vector<int>& triangles) {
    int base = int(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    auto face = [&](int a, int b, int c) {
        Vector3 n = Math::Cross(vertices[size_t(b)] - vertices[size_t(a)], vertices[size_t(c)] - vertices[size_t(a)]);
        Vector3 centroid = (vertices[size_t(a)] + vertices[size_t(b)] + vertices[size_t(c)]) / 3.0f;
        // A normal pointing back towards `inside` means the corners run the wrong way round. The
        // test needs a convex surface with `inside` within it.
        if (Math::Dot(n, centroid - inside) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < ROUND_SEGMENTS; ++s) {
            int a = base + r * ROUND_SEGMENTS + s;
            int b = base + r * ROUND_SEGMENTS + (s + 1) % ROUND_SEGMENTS;
            int c = base + (r + 1) * ROUND_SEGMENTS + (s + 1) % ROUND_SEGMENTS;
            int d = base + (r + 1) * ROUND_SEGMENTS + s;
            face(a, b, c);
            face(a, c, d);
        }
    }
}

// Rings of a capsule (or, with no cylinder, a sphere) along Y, centred on the origin.
std::vector<Vector3> RoundRings(float radius, float cylinder, int& rings) {
    std::vector<Vector3> points;
    rings = 0;
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= HALF_RINGS; ++r) {
            if (half == 1 && r == 0 && cylinder <= 0.0f) continue; // the equator once for a sphere
            // With 3 half rings the angles are -90, -60, -30, 0 and then 0, 30, 60, 90 degrees; a
            // sphere drops the second 0, so it has 7 rings and a capsule 8. Pole rings shrink to
            // about a point but keep their 12 points, so AppendRings can join all rings alike.
            float angle = (half == 0 ? -1.0f : 1.0f) * (float(half == 0 ? HALF_RINGS - r : r) / HALF_RINGS) * 90.0f;
            // Radius 0.5 and cylinder 1 put the equators at y -0.5 and 0.5, the poles at -1 and 1.
            float y = std::sin(angle * Math::DEG2RAD) * radius + (half == 0 ? -0.5f : 0.5f) * cylinder;
            float ringRadius = std::cos(angle * Math::DEG2RAD) * radius;
            for (int s = 0; s < ROUND_SEGMENTS; ++s) {
                float a = float(s) / ROUND_SEGMENTS * 360.0f * Math::DEG2RAD;
                points.emplace_back(std::cos(a) * ringRadius, y, std::sin(a) * ringRadius);
            }
            ++rings;
        }
    }
    return points;
}
} // namespace

// Numbered when made, not when enabled, so switching a collider off and on keeps its place in the
// order.
Collider::Collider() : m_Serial(s_NextSerial++) {}

Collider::~Collider() {
    // The derived part is already destroyed here, so Forget must not call Describe, which is pure
    // virtual in this class.
    Physics::Instance().World().Forget(*this);
}

void Collider::Fields(FieldVisitor& v) {
    Field(v, "IsTrigger", m_IsTrigger);
    Field(v, "Center", m_Center);
    Field(v, "NavStatic", m_NavStatic);
    Field(v, "NavArea", m_NavArea);
}

void Collider::OnEnable() {
    Physics::Instance().World().Register(*this);
}
void Collider::OnDisable() {
    Physics::Instance().World().Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (!Math::IsFinite(center) || center == m_Center) return;
    m_Center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // An inactive collider needs nothing now: OnEnable registers it later.
    if (!IsActiveAndEnabled()) return;
    PhysicsWorld& world = Physics::Instance().World();
    // A collider left out for a bad shape comes back once the shape is sound.
    if (IsRegistered()) {
        world.Rebuild(*this);
    } else {
        world.Register(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (SceneObject* o = GetObject(); o; o = o->Parent()) {
        // A disabled body doesn't end the search; it goes on to the parent.
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->Enabled()) return body;
    }
    return nullptr;
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(m_Center);
}

bool Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
    ColliderShape s;
    if (!Describe(s)) return false;
    glm::mat4 toWorld = GetTransform().LocalToWorld();
    size_t first = vertices.size();
    std::vector<Vector3> local;
    int rings = 0;
    switch (s.Kind) {
    case EColliderShape::Box: {
        Vector3 h = s.Size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose the signs of x, y and z: corner 5 is (h.x, -h.y, h.z).
            local.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        }
        // Each face as two triangles, clockwise seen from outside.
        static const int FACES[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
                                         {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
        int base = int(first);
        for (const Vector3& p : local)
            vertices.push_back(p);
        for (const auto& f : FACES) {
            Vector3 n =
                Math::Cross(local[size_t(f[1])] - local[size_t(f[0])], local[size_t(f[2])] - local[size_t(f[0])]);
            Vector3 c = (local[size_t(f[0])] + local[size_t(f[1])] + local[size_t(f[2])]) / 3.0f;
            // The box is still centred on the origin, so a face's centroid points outwards; a
            // normal that disagrees swaps the last two corners.
            bool outward = Math::Dot(n, c) > 0.0f;
            triangles.insert(triangles.end(),
                             {base + f[0], outward ? base + f[1] : base + f[2], outward ? base + f[2] : base + f[1]});
        }
        break;
    }
    case EColliderShape::Sphere:
    case EColliderShape::Capsule: {
        // Height 0.5 with radius 0.5 would give -0.5; clamped to 0, it makes a sphere.
        float cylinder = s.Kind == EColliderShape::Capsule ? std::max(0.0f, s.Height - 2.0f * s.Radius) : 0.0f;
        local = RoundRings(s.Radius, cylinder, rings);
        // RoundRings builds along Y; these coordinate swaps, each with one sign change, turn the
        // shape without mirroring it.
        if (s.Axis == EAxis::X) {
            for (Vector3& p : local)
                p = Vector3(p.y, -p.x, p.z);
        } else if (s.Axis == EAxis::Z) {
            for (Vector3& p : local)
                p = Vector3(p.x, p.z, -p.y);
        }
        AppendRings(local, rings, Math::ZERO, vertices, triangles);
        break;
    }
    case EColliderShape::Mesh: {
        int base = int(first);
        vertices.insert(vertices.end(), s.Vertices.begin(), s.Vertices.end());
        for (int index : s.Triangles)
            triangles.push_back(base + index);
        break;
    }
    }
    // Starts at `first` so that vertices already in the list stay as they are. The centre is added
    // before the matrix, so the object's scale and rotation apply to it too.
    for (size_t i = first; i < vertices.size(); ++i) {
        vertices[i] = Vector3(toWorld * glm::vec4(vertices[i] + s.Center, 1.0f));
    }
    return true;
}

} // namespace engine
