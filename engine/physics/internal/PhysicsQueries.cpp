/*
 * Answers ray, sphere-cast and overlap queries. Each query checks its input, calls Sync, walks the
 * broadphase for boxes that may be met, filters the candidates with Accepts and then runs an exact
 * shape test. Casts that return several hits gather them in a HitBuffer laid over the caller's
 * array, sorted at the end. Sphere tests first try a direct routine and turn to Bullet for shapes
 * it does not decide. The probe sphere and the tree stack are shared members, so a query sets the
 * probe before using it, and two queries must not run at once.
 */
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
        // Depth is a signed distance, negative in an overlap, so smaller means deeper: -0.03
        // replaces -0.01, and 0.02 is then ignored.
        if (depth >= Depth) return;
        // The normal points from the manifold's second object to its first; the probe may be either.
        bool probeFirst = !m_manifoldPtr || m_manifoldPtr->getBody0() == m_ProbeObject;
        Depth = depth;
        // Bullet may have swapped the pair. After the flip the normal points from the other object
        // to the probe, the direction in which the probe gets free.
        Normal = probeFirst ? normalOnBInWorld : -normalOnBInWorld;
        Found = true;
    }
    bool Found = false;
    btScalar Depth = BT_LARGE_FLOAT;
    btVector3 Normal{0, 0, 0};

private:
    const btCollisionObject* m_ProbeObject;
};

// Keeps the nearest hit per collider, and the nearest colliders when there are more than the buffer holds.
struct HitBuffer {
    // The caller's array doubles as working storage and is in no useful order until Finish.
    RaycastHit* Hits;
    int Capacity;
    int Count = 0;

    static bool Nearer(const RaycastHit& a, const RaycastHit& b) {
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        // Serials settle equal distances, so several shapes at distance 0 come out in the same
        // order whatever order the tree visits them in. Both hits need a collider here.
        return a.Collider->Serial() < b.Collider->Serial();
    }
    void Offer(const RaycastHit& hit) {
        for (int i = 0; i < Count; ++i) {
            // Looked for before the capacity check, so a collider offered twice takes one slot and
            // can still improve its hit when the buffer is full.
            if (Hits[i].Collider == hit.Collider) {
                if (hit.Distance < Hits[i].Distance) Hits[i] = hit;
                return;
            }
        }
        if (Count < Capacity) {
            Hits[Count++] = hit;
            return;
        }
        // The buffer is full, so the new hit has to beat the farthest one kept. With 4 m and 7 m
        // stored, an offer at 5 m replaces the 7 m hit and an offer at 9 m is dropped. The
        // capacity has to be at least 1, since slot 0 is read without a check; the callers make
        // sure of that.
        int farthest = 0;
        for (int i = 1; i < Count; ++i) {
            if (Nearer(Hits[farthest], Hits[i])) farthest = i;
        }
        if (Nearer(hit, Hits[farthest])) Hits[farthest] = hit;
    }
    // Sorts in place by insertion, nearest first, without allocating: 7, 2, 5 becomes 2, 5, 7.
    int Finish() {
        for (int i = 1; i < Count; ++i) {
            RaycastHit h = Hits[i];
            int j = i - 1;
            for (; j >= 0 && Nearer(h, Hits[j]); --j)
                Hits[j + 1] = Hits[j];
            Hits[j + 1] = h;
        }
        return Count;
    }
};

// Walks the broadphase for the objects whose boxes a ray crosses.
class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(const btVector3& dir, float length) {
        for (int i = 0; i < 3; ++i) {
            // The tree's box test multiplies by the inverse direction, so a zero component becomes
            // a huge number rather than a division by zero. A ray straight down, (0, -1, 0), gets
            // an inverse of -1 and a sign of 1 on y, and huge values with sign 0 on x and z.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The ray parameter equals metres only for a unit direction, so callers normalize first.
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
    if (!e.Collider || (e.Trigger && !triggers)) return false;
    // The layer number picks a bit: layer 3 passes a mask of 8, layer 2 does not. Layers have to
    // lie in 0 to 31 for the shift to be defined.
    return ((mask >> uint32_t(e.Collider->GetObject()->Layer())) & 1u) != 0;
}

// Shared by Raycast and the controller's ground test. With a controller entry Blocks does the
// filtering; without one, Accepts does, using the mask and the trigger flag. The direction has to
// be a unit vector, and the caller is responsible for Sync. On a miss it returns null, with the
// distance equal to the length and a zero normal.
const btCollisionObject* PhysicsWorld::NearestRayHit(const btVector3& from, const btVector3& dir, float length,
                                                     uint32_t mask, bool triggers, const ColliderEntry* controller,
                                                     float& distance, btVector3& normal) {
    struct Nearest : RayCandidates {
        using RayCandidates::RayCandidates;
        const PhysicsWorld* World;
        btVector3 From, Dir;
        uint32_t Mask;
        bool Triggers;
        const ColliderEntry* Controller;
        float Best;
        const btCollisionObject* Hit = nullptr;
        btVector3 Normal{0, 0, 0};
        void Visit(const btCollisionObject* o) override {
            if (Controller ? !World->Blocks(*Controller, o) : !World->Accepts(o, Mask, Triggers)) return;
            float t;
            btVector3 n;
            // Best doubles as the length limit, so each hit shortens the ray for the shapes that
            // follow. The test on Hit lets a first hit at exactly the full length count, which the
            // comparison alone would refuse.
            if (RayShape(*o->getCollisionShape(), o->getWorldTransform(), From, Dir, Best, t, n) &&
                (!Hit || t < Best)) {
                Best = t;
                Hit = o;
                Normal = n;
            }
        }
    };
    Nearest nearest(dir, length);
    nearest.World = this;
    nearest.From = from;
    nearest.Dir = dir;
    nearest.Mask = mask;
    nearest.Triggers = triggers;
    nearest.Controller = controller;
    nearest.Best = length;
    m_Broadphase->rayTest(from, from + dir * length, nearest);
    distance = nearest.Best;
    normal = nearest.Normal;
    return nearest.Hit;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t mask, bool triggers) {
    // Cleared before the checks, so that each early return leaves an empty hit.
    hit = RaycastHit{};
    Vector3 dir = Math::Normalize(direction);
    float length = std::min(maxDistance, Physics::MAX_DISTANCE);
    // A NaN distance comes through std::min as NaN and fails the negated comparison, so it is
    // refused along with zero and negative lengths.
    if (dir == Math::ZERO || !(length > 0.0f) || !Math::IsFinite(origin)) return false;
    // Placed after the checks, so a refused query costs no update, and before the walk, which
    // relies on up-to-date boxes and transforms.
    Sync();
    float distance;
    btVector3 normal;
    const btCollisionObject* o =
        NearestRayHit(ToBt(origin), ToBt(dir), length, mask, triggers, nullptr, distance, normal);
    if (!o) return false;
    hit.Collider = EntryAt(o).Collider;
    hit.Distance = distance;
    hit.Point = origin + dir * distance;
    hit.Normal = Math::Normalize(FromBt(normal));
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
        const PhysicsWorld* World;
        Vector3 Origin, Dir;
        uint32_t Mask;
        bool Triggers;
        float Length;
        HitBuffer* Buffer;
        void Visit(const btCollisionObject* o) override {
            if (!World->Accepts(o, Mask, Triggers)) return;
            float t;
            btVector3 n;
            // Tests against the full length rather than a shrinking one, because farther colliders
            // are wanted too; the buffer decides which of them to keep.
            if (!RayShape(*o->getCollisionShape(), o->getWorldTransform(), ToBt(Origin), ToBt(Dir), Length, t, n))
                return;
            RaycastHit h;
            h.Collider = World->EntryAt(o).Collider;
            h.Distance = t;
            h.Point = Origin + Dir * t;
            h.Normal = Math::Normalize(FromBt(n));
            Buffer->Offer(h);
        }
    };
    HitBuffer buffer{hits, capacity};
    All all(ToBt(dir), length);
    all.World = this;
    all.Origin = origin;
    all.Dir = dir;
    all.Mask = mask;
    all.Triggers = triggers;
    all.Length = length;
    all.Buffer = &buffer;
    m_Broadphase->rayTest(ToBt(origin), ToBt(origin + dir * length), all);
    return buffer.Finish();
}

// Bullet's broadphase keeps moving and settled objects in two separate trees, and both have to be
// searched. Only boxes are compared, so the visitor does the exact test. The stack is reused to
// save allocations, so a visitor must not start another VisitBox.
void PhysicsWorld::VisitBox(const btVector3& min, const btVector3& max, OverlapVisitor& visitor) {
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    for (btDbvt& tree : m_Broadphase->m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, m_Stack, visitor);
}

// Measures one pair with Bullet's closest-points algorithm. The depth is a signed distance and the
// normal points toward the probe. Use the outputs only when it returns true: without an algorithm
// they are not written, and without a contact the depth is a huge number.
bool PhysicsWorld::Contact(const btCollisionObject& probe, const btCollisionObject& other, float& depth,
                           btVector3& normal) {
    btCollisionObjectWrapper a(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = m_Dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    ProbeResult result(&a, &b);
    algorithm->processCollision(&a, &b, m_World->getDispatchInfo(), &result);
    // The dispatcher supplies raw memory for the algorithm, so its destructor is called by hand,
    // and before that memory goes back.
    algorithm->~btCollisionAlgorithm();
    m_Dispatcher->freeCollisionAlgorithm(algorithm);
    depth = result.Depth;
    normal = result.Normal;
    return result.Found;
}

// Tests whatever sphere m_Probe and m_ProbeSphere currently hold, so the query has to size and
// place them first. A negative answer from SphereTouches means it cannot decide for this shape,
// and Contact takes over, counting gaps up to TOUCH_DISTANCE as touching.
bool PhysicsWorld::Touches(const btCollisionObject& object) {
    int touches = SphereTouches(*object.getCollisionShape(), object.getWorldTransform(),
                                m_Probe.getWorldTransform().getOrigin(), m_ProbeSphere.getRadius());
    if (touches >= 0) return touches > 0;
    float depth;
    btVector3 normal;
    return Contact(m_Probe, object, depth, normal) && depth <= TOUCH_DISTANCE;
}

// Sweeps the shared probe sphere with Bullet, so its radius must be set beforehand. Returns 1 for
// a hit and 0 for a miss, and writes the outputs only on a hit.
int PhysicsWorld::SweepProbe(const btCollisionObject& object, const btVector3& from, const btVector3& dir, float length,
                             float& distance, btVector3& normal, btVector3& point) {
    struct First : btCollisionWorld::ConvexResultCallback {
        btVector3 Normal{0, 0, 0}, Point{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            Normal = NormalToWorld(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
            Point = r.m_hitPointLocal;
            return r.m_hitFraction;
        }
    };
    First first;
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), from + dir * length);
    // Bullet takes the object as changeable but only reads it.
    btCollisionWorld::objectQuerySingle(&m_ProbeSphere, start, end, const_cast<btCollisionObject*>(&object),
                                        object.getCollisionShape(), object.getWorldTransform(), first, 0.0f);
    if (!first.hasHit()) return 0;
    // Bullet reports a fraction of the sweep: 0.25 of an 8 m sweep is 2 m.
    distance = first.m_closestHitFraction * length;
    normal = first.Normal;
    point = first.Point;
    return 1;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, uint32_t mask,
                                bool triggers) {
    if (!results || capacity <= 0 || !(radius >= 0.0f) || !Math::IsFinite(center)) return 0;
    Sync();
    struct Overlaps : OverlapVisitor {
        PhysicsWorld* World;
        uint32_t Mask;
        bool Triggers;
        Collider** Results;
        int Capacity;
        int Count = 0;
        void Visit(const btCollisionObject* o) override {
            // The cheap tests run first, and the exact one only while there is room. When more
            // colliders overlap than fit, the ones kept are the first the trees yield, not the
            // nearest.
            if (Count < Capacity && World->Accepts(o, Mask, Triggers) && World->Touches(*o)) {
                Results[Count++] = World->EntryAt(o).Collider;
            }
        }
    };
    // A radius of zero is allowed and works as a point test, with the probe held at a tenth of a
    // millimetre so that it stays a real sphere.
    m_ProbeSphere.setUnscaledRadius(std::max(radius, 1e-4f));
    m_Probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps overlaps;
    overlaps.World = this;
    overlaps.Mask = mask;
    overlaps.Triggers = triggers;
    overlaps.Results = results;
    overlaps.Capacity = capacity;
    btVector3 extent(radius + BOX_MARGIN, radius + BOX_MARGIN, radius + BOX_MARGIN);
    VisitBox(ToBt(center) - extent, ToBt(center) + extent, overlaps);
    return overlaps.Count;
}

// Works in two passes over one buffer: first the shapes that the sphere overlaps at its start,
// then those it meets along the way.
int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                RaycastHit* hits, int capacity, uint32_t mask, bool triggers) {
    // Without a positive radius the cast becomes a plain ray, which means shapes around the origin
    // are no longer reported.
    if (!(radius > 0.0f)) return RaycastAll(origin, direction, maxDistance, hits, capacity, mask, triggers);
    Vector3 dir = Math::Normalize(direction);
    // Unlike a ray, a cast of zero or negative length goes on: it is cut to 0 and still reports
    // what the sphere starts inside.
    float length = std::clamp(maxDistance, 0.0f, Physics::MAX_DISTANCE);
    if (!hits || capacity <= 0 || dir == Math::ZERO || !Math::IsFinite(origin)) return 0;
    Sync();
    HitBuffer buffer{hits, capacity};

    // What the sphere starts inside.
    struct Inside : OverlapVisitor {
        PhysicsWorld* World;
        uint32_t Mask;
        bool Triggers;
        HitBuffer* Buffer;
        // One hit serves for all overlaps: distance, point and normal are the same for each, and
        // only the collider changes.
        RaycastHit Hit;
        void Visit(const btCollisionObject* o) override {
            if (World->Accepts(o, Mask, Triggers) && World->Touches(*o)) {
                Hit.Collider = World->EntryAt(o).Collider;
                Buffer->Offer(Hit);
            }
        }
    };
    m_ProbeSphere.setUnscaledRadius(radius);
    m_Probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
    Inside inside;
    inside.World = this;
    inside.Mask = mask;
    inside.Triggers = triggers;
    inside.Buffer = &buffer;
    inside.Hit.Point = origin;
    inside.Hit.Normal = -dir;
    btVector3 extent(radius + BOX_MARGIN, radius + BOX_MARGIN, radius + BOX_MARGIN);
    VisitBox(ToBt(origin) - extent, ToBt(origin) + extent, inside);

    // What it meets on the way.
    struct Sweeps : RayCandidates {
        using RayCandidates::RayCandidates;
        PhysicsWorld* World;
        uint32_t Mask;
        bool Triggers;
        HitBuffer* Buffer;
        int StartInside;
        btVector3 From, Dir;
        float Radius, Length;
        void Visit(const btCollisionObject* o) override {
            if (!World->Accepts(o, Mask, Triggers)) return;
            Collider* c = World->EntryAt(o).Collider;
            // These are already stored at distance 0, which no swept hit can beat, so the costlier
            // sweep is skipped.
            for (int i = 0; i < StartInside; ++i) {
                if (Buffer->Hits[i].Collider == c && Buffer->Hits[i].Distance == 0.0f) return;
            }
            float t;
            btVector3 n, p;
            int met = SweepSphere(*o->getCollisionShape(), o->getWorldTransform(), From, Dir, Radius, Length, t, n, p);
            // A negative result means SweepSphere leaves this shape to Bullet. The probe still has
            // the right radius from the first pass.
            if (met < 0) met = World->SweepProbe(*o, From, Dir, Length, t, n, p);
            if (met <= 0) return;
            RaycastHit h;
            h.Collider = c;
            h.Distance = t;
            h.Point = FromBt(p);
            h.Normal = Math::Normalize(FromBt(n));
            Buffer->Offer(h);
        }
    };
    if (length > 0.0f) {
        Sweeps sweeps(ToBt(dir), length);
        sweeps.World = this;
        sweeps.Mask = mask;
        sweeps.Triggers = triggers;
        sweeps.Buffer = &buffer;
        // Taken between the passes, so it covers just the entries from the overlap test, not the
        // hits added while sweeping.
        sweeps.StartInside = buffer.Count;
        sweeps.From = ToBt(origin);
        sweeps.Dir = ToBt(dir);
        sweeps.Radius = radius;
        sweeps.Length = length;
        btVector3 extent(radius, radius, radius);
        // The extents widen the box test by the radius: with a radius of 0.5 m, a box 0.3 m beside
        // the path is still visited, where a thin ray would pass it by.
        m_Broadphase->rayTest(ToBt(origin), ToBt(origin + dir * length), sweeps, -extent, extent);
    }
    return buffer.Finish();
}

} // namespace engine
