#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/ShapeGeometry.h"

namespace engine {

namespace {
// The deepest contact a closest-points algorithm reports between a probe and another object.
class ProbeResult : public btManifoldResult {
public:
    ProbeResult(const btCollisionObjectWrapper* probe, const btCollisionObjectWrapper* other)
        : btManifoldResult(probe, other), m_ProbeObject(probe->getCollisionObject()) {}
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3&, btScalar depth) override {
        if (depth >= m_Depth) return;
        // The normal points from the manifold's second object to its first; the probe may be either.
        bool probeFirst = !m_manifoldPtr || m_manifoldPtr->getBody0() == m_ProbeObject;
        m_Depth = depth;
        m_Normal = probeFirst ? normalOnBInWorld : -normalOnBInWorld;
        m_Found = true;
    }
    bool m_Found = false;
    btScalar m_Depth = BT_LARGE_FLOAT;
    btVector3 m_Normal{0, 0, 0};

private:
    const btCollisionObject* m_ProbeObject;
};

// Keeps the nearest hit per collider, and the nearest colliders when there are more than the buffer holds.
struct HitBuffer {
    RaycastHit* hits;
    int capacity;
    int count = 0;

    static bool Nearer(const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    }
    void Offer(const RaycastHit& hit) {
        for (int i = 0; i < count; ++i) {
            if (hits[i].collider == hit.collider) {
                if (hit.distance < hits[i].distance) hits[i] = hit;
                return;
            }
        }
        if (count < capacity) {
            hits[count++] = hit;
            return;
        }
        int farthest = 0;
        for (int i = 1; i < count; ++i) {
            if (Nearer(hits[farthest], hits[i])) farthest = i;
        }
        if (Nearer(hit, hits[farthest])) hits[farthest] = hit;
    }
    int Finish() {
        for (int i = 1; i < count; ++i) {
            RaycastHit h = hits[i];
            int j = i - 1;
            for (; j >= 0 && Nearer(h, hits[j]); --j)
                hits[j + 1] = hits[j];
            hits[j + 1] = h;
        }
        return count;
    }
};

// Walks the broadphase for the objects whose boxes a ray crosses.
class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(const btVector3& dir, float length) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    virtual void Visit(const btCollisionObject* object) = 0;
    bool process(const btBroadphaseProxy* proxy) override {
        Visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};
} // namespace

bool PhysicsWorld::Accepts(const btCollisionObject* object, uint32_t mask, bool triggers) const {
    const ColliderEntry& e = EntryAt(object);
    if (!e.collider || (e.trigger && !triggers)) return false;
    return ((mask >> uint32_t(e.collider->GetObject()->Layer())) & 1u) != 0;
}

const btCollisionObject* PhysicsWorld::NearestRayHit(const btVector3& from, const btVector3& dir, float length,
                                                     uint32_t mask, bool triggers, const ColliderEntry* controller,
                                                     float& distance, btVector3& normal) {
    struct Nearest : RayCandidates {
        using RayCandidates::RayCandidates;
        const PhysicsWorld* world;
        btVector3 from, dir;
        uint32_t mask;
        bool triggers;
        const ColliderEntry* controller;
        float best;
        const btCollisionObject* hit = nullptr;
        btVector3 normal{0, 0, 0};
        void Visit(const btCollisionObject* o) override {
            if (controller ? !world->Blocks(*controller, o) : !world->Accepts(o, mask, triggers)) return;
            float t;
            btVector3 n;
            if (RayShape(*o->getCollisionShape(), o->getWorldTransform(), from, dir, best, t, n) &&
                (!hit || t < best)) {
                best = t;
                hit = o;
                normal = n;
            }
        }
    };
    Nearest nearest(dir, length);
    nearest.world = this;
    nearest.from = from;
    nearest.dir = dir;
    nearest.mask = mask;
    nearest.triggers = triggers;
    nearest.controller = controller;
    nearest.best = length;
    m_Broadphase->rayTest(from, from + dir * length, nearest);
    distance = nearest.best;
    normal = nearest.normal;
    return nearest.hit;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t mask, bool triggers) {
    hit = RaycastHit{};
    Vector3 dir = Math::Normalize(direction);
    float length = std::min(maxDistance, Physics::MAX_DISTANCE);
    if (dir == Math::ZERO || !(length > 0.0f) || !Math::IsFinite(origin)) return false;
    Sync();
    float distance;
    btVector3 normal;
    const btCollisionObject* o =
        NearestRayHit(ToBt(origin), ToBt(dir), length, mask, triggers, nullptr, distance, normal);
    if (!o) return false;
    hit.collider = EntryAt(o).collider;
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = Math::Normalize(FromBt(normal));
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hits,
                             int capacity, uint32_t mask, bool triggers) {
    Vector3 dir = Math::Normalize(direction);
    float length = std::min(maxDistance, Physics::MAX_DISTANCE);
    if (!hits || capacity <= 0 || dir == Math::ZERO || !(length > 0.0f) || !Math::IsFinite(origin)) return 0;
    Sync();
    struct All : RayCandidates {
        using RayCandidates::RayCandidates;
        const PhysicsWorld* world;
        Vector3 origin, dir;
        uint32_t mask;
        bool triggers;
        float length;
        HitBuffer* buffer;
        void Visit(const btCollisionObject* o) override {
            if (!world->Accepts(o, mask, triggers)) return;
            float t;
            btVector3 n;
            if (!RayShape(*o->getCollisionShape(), o->getWorldTransform(), ToBt(origin), ToBt(dir), length, t, n))
                return;
            RaycastHit h;
            h.collider = world->EntryAt(o).collider;
            h.distance = t;
            h.point = origin + dir * t;
            h.normal = Math::Normalize(FromBt(n));
            buffer->Offer(h);
        }
    };
    HitBuffer buffer{hits, capacity};
    All all(ToBt(dir), length);
    all.world = this;
    all.origin = origin;
    all.dir = dir;
    all.mask = mask;
    all.triggers = triggers;
    all.length = length;
    all.buffer = &buffer;
    m_Broadphase->rayTest(ToBt(origin), ToBt(origin + dir * length), all);
    return buffer.Finish();
}

void PhysicsWorld::VisitBox(const btVector3& min, const btVector3& max, OverlapVisitor& visitor) {
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    for (btDbvt& tree : m_Broadphase->m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, m_Stack, visitor);
}

bool PhysicsWorld::Contact(const btCollisionObject& probe, const btCollisionObject& other, float& depth,
                           btVector3& normal) {
    btCollisionObjectWrapper a(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = m_Dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    ProbeResult result(&a, &b);
    algorithm->processCollision(&a, &b, m_World->getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    m_Dispatcher->freeCollisionAlgorithm(algorithm);
    depth = result.m_Depth;
    normal = result.m_Normal;
    return result.m_Found;
}

bool PhysicsWorld::Touches(const btCollisionObject& object) {
    int touches = SphereTouches(*object.getCollisionShape(), object.getWorldTransform(),
                                m_Probe.getWorldTransform().getOrigin(), m_ProbeSphere.getRadius());
    if (touches >= 0) return touches > 0;
    float depth;
    btVector3 normal;
    return Contact(m_Probe, object, depth, normal) && depth <= TOUCH_DISTANCE;
}

int PhysicsWorld::SweepProbe(const btCollisionObject& object, const btVector3& from, const btVector3& dir, float length,
                             float& distance, btVector3& normal, btVector3& point) {
    struct First : btCollisionWorld::ConvexResultCallback {
        btVector3 normal{0, 0, 0}, point{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            normal = NormalToWorld(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
            point = r.m_hitPointLocal;
            return r.m_hitFraction;
        }
    };
    First first;
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), from + dir * length);
    // Bullet takes the object as changeable but only reads it.
    btCollisionWorld::objectQuerySingle(&m_ProbeSphere, start, end, const_cast<btCollisionObject*>(&object),
                                        object.getCollisionShape(), object.getWorldTransform(), first, 0.0f);
    if (!first.hasHit()) return 0;
    distance = first.m_closestHitFraction * length;
    normal = first.normal;
    point = first.point;
    return 1;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, uint32_t mask,
                                bool triggers) {
    if (!results || capacity <= 0 || !(radius >= 0.0f) || !Math::IsFinite(center)) return 0;
    Sync();
    struct Overlaps : OverlapVisitor {
        PhysicsWorld* world;
        uint32_t mask;
        bool triggers;
        Collider** results;
        int capacity;
        int count = 0;
        void Visit(const btCollisionObject* o) override {
            if (count < capacity && world->Accepts(o, mask, triggers) && world->Touches(*o)) {
                results[count++] = world->EntryAt(o).collider;
            }
        }
    };
    m_ProbeSphere.setUnscaledRadius(std::max(radius, 1e-4f));
    m_Probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps overlaps;
    overlaps.world = this;
    overlaps.mask = mask;
    overlaps.triggers = triggers;
    overlaps.results = results;
    overlaps.capacity = capacity;
    btVector3 extent(radius + BOX_MARGIN, radius + BOX_MARGIN, radius + BOX_MARGIN);
    VisitBox(ToBt(center) - extent, ToBt(center) + extent, overlaps);
    return overlaps.count;
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                RaycastHit* hits, int capacity, uint32_t mask, bool triggers) {
    if (!(radius > 0.0f)) return RaycastAll(origin, direction, maxDistance, hits, capacity, mask, triggers);
    Vector3 dir = Math::Normalize(direction);
    float length = std::clamp(maxDistance, 0.0f, Physics::MAX_DISTANCE);
    if (!hits || capacity <= 0 || dir == Math::ZERO || !Math::IsFinite(origin)) return 0;
    Sync();
    HitBuffer buffer{hits, capacity};

    // What the sphere starts inside.
    struct Inside : OverlapVisitor {
        PhysicsWorld* world;
        uint32_t mask;
        bool triggers;
        HitBuffer* buffer;
        RaycastHit hit;
        void Visit(const btCollisionObject* o) override {
            if (world->Accepts(o, mask, triggers) && world->Touches(*o)) {
                hit.collider = world->EntryAt(o).collider;
                buffer->Offer(hit);
            }
        }
    };
    m_ProbeSphere.setUnscaledRadius(radius);
    m_Probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
    Inside inside;
    inside.world = this;
    inside.mask = mask;
    inside.triggers = triggers;
    inside.buffer = &buffer;
    inside.hit.point = origin;
    inside.hit.normal = -dir;
    btVector3 extent(radius + BOX_MARGIN, radius + BOX_MARGIN, radius + BOX_MARGIN);
    VisitBox(ToBt(origin) - extent, ToBt(origin) + extent, inside);

    // What it meets on the way.
    struct Sweeps : RayCandidates {
        using RayCandidates::RayCandidates;
        PhysicsWorld* world;
        uint32_t mask;
        bool triggers;
        HitBuffer* buffer;
        int startInside;
        btVector3 from, dir;
        float radius, length;
        void Visit(const btCollisionObject* o) override {
            if (!world->Accepts(o, mask, triggers)) return;
            Collider* c = world->EntryAt(o).collider;
            for (int i = 0; i < startInside; ++i) {
                if (buffer->hits[i].collider == c && buffer->hits[i].distance == 0.0f) return;
            }
            float t;
            btVector3 n, p;
            int met = SweepSphere(*o->getCollisionShape(), o->getWorldTransform(), from, dir, radius, length, t, n, p);
            if (met < 0) met = world->SweepProbe(*o, from, dir, length, t, n, p);
            if (met <= 0) return;
            RaycastHit h;
            h.collider = c;
            h.distance = t;
            h.point = FromBt(p);
            h.normal = Math::Normalize(FromBt(n));
            buffer->Offer(h);
        }
    };
    if (length > 0.0f) {
        Sweeps sweeps(ToBt(dir), length);
        sweeps.world = this;
        sweeps.mask = mask;
        sweeps.triggers = triggers;
        sweeps.buffer = &buffer;
        sweeps.startInside = buffer.count;
        sweeps.from = ToBt(origin);
        sweeps.dir = ToBt(dir);
        sweeps.radius = radius;
        sweeps.length = length;
        btVector3 extent(radius, radius, radius);
        m_Broadphase->rayTest(ToBt(origin), ToBt(origin + dir * length), sweeps, -extent, extent);
    }
    return buffer.Finish();
}

} // namespace engine
