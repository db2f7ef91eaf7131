#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/Place.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float TOUCH_DISTANCE = 0.0f;    // m: contacts this close or closer touch (triggers, overlaps)
constexpr float PENETRATION_SLOP = 1e-4f; // m: the capsule tolerates overlaps this shallow
constexpr float MIN_MASS = 1e-3f;         // kg
constexpr float BOX_MARGIN = 1e-3f;       // m: broadphase boxes of probes grow by this
constexpr float GRAZING = 0.05f;          // cosine: the capsule passes surfaces it meets at less than 3 degrees

// The broadphase keeps only the pairs something happens between: a simulated body meets anything, and a trigger
// meets what sets it off.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : m_World(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        bool collides = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                        (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        return collides && m_World.PairWanted(static_cast<const btCollisionObject*>(a->m_clientObject),
                                              static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& m_World;
};

// Bullet's wireframes go into the game's debug lines.
class DebugLineDrawer : public btIDebugDraw {
public:
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        DebugLines::Add(FromBt(from), FromBt(to), Color{color.x(), color.y(), color.z(), 1.0f});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* warning) override { Log::Warning(std::string("Physics: ") + warning); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { m_Mode = mode; }
    int getDebugMode() const override { return m_Mode; }

private:
    int m_Mode = DBG_DrawWireframe;
};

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

btVector3 NormalToWorld(const btCollisionObject* object, const btVector3& normal, bool inWorld) {
    return inWorld ? normal : object->getWorldTransform().getBasis() * normal;
}

// Mesh triangles along a ray: the nearest, with its normal facing the ray.
struct MeshRay : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btVector3 normal{0, 0, 0};
    bool hit = false;
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        normal = n;
        hit = true;
        return fraction;
    }
};

// The entry of a ray (unit direction) into a capsule: the segment p0-p1 grown by r. The origin lies outside.
bool RayCapsule(const btVector3& o, const btVector3& d, const btVector3& p0, const btVector3& p1, float r, float& t) {
    float best = BT_LARGE_FLOAT;
    btVector3 ba = p1 - p0;
    float baba = ba.dot(ba);
    if (baba > 1e-10f) {
        // The side, between the ends.
        btVector3 oa = o - p0;
        float bard = ba.dot(d), baoa = ba.dot(oa);
        float a = baba - bard * bard;
        float b = baba * d.dot(oa) - baoa * bard;
        float c = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
        float h = b * b - a * c;
        if (a > 1e-10f && h >= 0.0f) {
            float side = (-b - std::sqrt(h)) / a;
            float y = baoa + side * bard;
            if (side >= 0.0f && y > 0.0f && y < baba) best = side;
        }
    }
    for (const btVector3* centre : {&p0, &p1}) {
        btVector3 oc = o - *centre;
        float b = oc.dot(d), h = b * b - (oc.dot(oc) - r * r);
        if (h < 0.0f) continue;
        float cap = -b - std::sqrt(h);
        if (cap >= 0.0f && cap < best) best = cap;
    }
    if (best == BT_LARGE_FLOAT) return false;
    t = best;
    return true;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    float len2 = ab.length2();
    float k = len2 > 1e-10f ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * k;
}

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

// Walks the broadphase trees for the objects whose boxes meet a volume.
class PhysicsWorld::OverlapVisitor : public btDbvt::ICollide {
public:
    virtual void Visit(const btCollisionObject* object) = 0;
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        Visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

PhysicsWorld::PhysicsWorld()
    : m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Configuration.get())),
      m_PairFilter(std::make_unique<PairFilter>(*this)), m_DebugDraw(std::make_unique<DebugLineDrawer>()) {
    m_World->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are moved by hand when their objects move; only awake bodies need new boxes each step.
    m_World->setForceUpdateAllAabbs(false);
    m_World->getPairCache()->setOverlapFilterCallback(m_PairFilter.get());
    m_World->setDebugDrawer(m_DebugDraw.get());
    m_Probe.setCollisionShape(&m_ProbeSphere);
    m_Entries.reserve(1024);
    m_Touching.reserve(64);
    m_Previous.reserve(64);
    m_Events.reserve(64);
    m_Stack.reserve(128);
}

PhysicsWorld::~PhysicsWorld() {
    for (ColliderEntry& e : m_Entries) {
        if (e.collider) e.collider->m_Slot = -1;
        Destroy(e);
    }
}

// ---- Registration -----------------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_Slot >= 0) return;
    int slot;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        slot = int(m_Entries.size());
        m_Entries.emplace_back();
    }
    m_Entries[size_t(slot)].collider = &collider;
    collider.m_Slot = slot;
    if (!Build(m_Entries[size_t(slot)])) Free(slot);
}

void PhysicsWorld::Free(int slot) {
    ColliderEntry& e = m_Entries[size_t(slot)];
    Collider* collider = e.collider;
    Destroy(e);
    if (collider) {
        collider->m_Slot = -1;
        uint32_t serial = collider->m_Serial;
        auto involves = [serial](const TouchingPair& p) { return p.serialA == serial || p.serialB == serial; };
        m_Touching.erase(std::remove_if(m_Touching.begin(), m_Touching.end(), involves), m_Touching.end());
    }
    e.collider = nullptr;
    ++e.generation;
    m_FreeSlots.push_back(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_Slot < 0) return;
    ColliderEntry& e = m_Entries[size_t(collider.m_Slot)];
    Rigidbody* drivenBody = e.kind == EBodyKind::Body ? e.body : nullptr;
    Free(collider.m_Slot);
    if (drivenBody) {
        drivenBody->m_Driver = nullptr;
        // Another collider of the object may move the body now.
        if (drivenBody->GetObject()->ActiveInHierarchy()) RebuildBelow(*drivenBody->GetObject());
    }
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (collider.m_Slot < 0) return;
    int slot = collider.m_Slot;
    ColliderEntry& e = m_Entries[size_t(slot)];
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    if (btRigidBody* body = btRigidBody::upcast(e.object.get())) {
        velocity = body->getLinearVelocity();
        spin = body->getAngularVelocity();
    }
    if (e.kind == EBodyKind::Body && e.body) e.body->m_Driver = nullptr;
    Destroy(e);
    if (!Build(e)) {
        Free(slot);
        return;
    }
    if (btRigidBody* body = btRigidBody::upcast(e.object.get()); body && e.dynamic) {
        body->setLinearVelocity(velocity);
        body->setAngularVelocity(spin);
    }
}

void PhysicsWorld::RebuildBelow(SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* c = dynamic_cast<Collider*>(object.GetComponentAt(i)); c && c->m_Slot >= 0) Rebuild(*c);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        RebuildBelow(*object.Child(i));
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider.m_Slot >= 0) {
        ColliderEntry& e = m_Entries[size_t(collider.m_Slot)];
        if (e.kind == EBodyKind::Body && e.body) e.body->m_Driver = nullptr;
        Free(collider.m_Slot);
    }
    uint32_t serial = collider.m_Serial;
    std::erase_if(m_Ignored,
                  [serial](uint64_t key) { return uint32_t(key >> 32) == serial || uint32_t(key) == serial; });
}

void PhysicsWorld::Forget(const Rigidbody& body) {
    for (ColliderEntry& e : m_Entries) {
        if (e.body == &body) e.body = nullptr;
    }
}

Collider* PhysicsWorld::DriverFor(const Rigidbody& body) const {
    // The first enabled solid box, sphere or capsule of the body's object; a trigger only when there is no solid one.
    Collider* trigger = nullptr;
    SceneObject& object = *body.GetObject();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* c = dynamic_cast<Collider*>(object.GetComponentAt(i));
        if (!c || !c->Enabled() || dynamic_cast<CharacterController*>(c)) continue;
        ColliderShape shape;
        if (!c->Describe(shape) || shape.kind == EColliderShape::Mesh) continue;
        if (!c->IsTrigger()) return c;
        if (!trigger) trigger = c;
    }
    return trigger;
}

bool PhysicsWorld::MakeShape(ColliderEntry& e, const ColliderShape& s, const Vector3& scale) {
    switch (s.kind) {
    case EColliderShape::Box: {
        Vector3 half = s.size * 0.5f * scale;
        if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return false;
        e.shape = std::make_unique<btBoxShape>(ToBt(half));
        return true;
    }
    case EColliderShape::Sphere: {
        float r = s.radius * std::max({scale.x, scale.y, scale.z});
        if (!(r > 0.0f)) return false;
        e.shape = std::make_unique<btSphereShape>(r);
        return true;
    }
    case EColliderShape::Capsule: {
        int axis = int(s.axis);
        float across = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (i != axis) across = std::max(across, scale[i]);
        }
        float r = s.radius * across;
        float h = s.height * scale[axis];
        if (!(r > 0.0f && h > 0.0f)) return false;
        float cylinder = std::max(0.0f, h - 2.0f * r);
        if (s.axis == EAxis::X) e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.axis == EAxis::Y) e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        if (s.axis == EAxis::Z) e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return true;
    }
    case EColliderShape::Mesh: {
        size_t count = s.vertices.size(); // the kind checked the indices
        if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f)) return false;
        e.meshVertices.resize(count * 3);
        for (size_t i = 0; i < count; ++i) {
            Vector3 v = s.vertices[i] * scale;
            e.meshVertices[i * 3 + 0] = v.x;
            e.meshVertices[i * 3 + 1] = v.y;
            e.meshVertices[i * 3 + 2] = v.z;
        }
        e.meshIndices.assign(s.triangles.begin(), s.triangles.end());
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>(int(e.meshIndices.size() / 3), e.meshIndices.data(),
                                                                   int(3 * sizeof(int)), int(count),
                                                                   e.meshVertices.data(), int(3 * sizeof(float)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
        return true;
    }
    }
    return false;
}

bool PhysicsWorld::Build(ColliderEntry& e) {
    Collider& c = *e.collider;
    SceneObject& object = *c.GetObject();
    Transform& transform = object.GetTransform();
    Vector3 scale = glm::abs(transform.LossyScale());
    ColliderShape shape;
    if (!c.Describe(shape) || !MakeShape(e, shape, scale)) {
        Log::Warning(PlaceOf(object) + ", " + std::string(Registry::NameOf(c)) +
                     ": the shape has no size (zero or negative, or no triangles); it collides with nothing");
        Destroy(e);
        return false;
    }
    e.scale = scale;
    e.version = transform.Version();
    e.body = nullptr;
    e.dynamic = false;
    bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    e.trigger = c.IsTrigger() && !controller;
    Rigidbody* own = object.GetComponent<Rigidbody>();
    if (controller) {
        e.kind = EBodyKind::Controller;
    } else if (own && own->Enabled() && shape.kind != EColliderShape::Mesh && DriverFor(*own) == &c) {
        e.kind = EBodyKind::Body;
        e.body = own;
        e.dynamic = !own->IsKinematic();
        own->m_Driver = &c;
    } else if (Rigidbody* attached = c.AttachedRigidbody()) {
        e.kind = EBodyKind::Follower;
        e.body = attached;
    } else {
        e.kind = EBodyKind::Static;
    }
    e.setsOffTriggers = controller || e.body != nullptr;

    int slot = c.m_Slot;
    btTransform placement = WorldTransformOf(e);
    int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (e.kind == EBodyKind::Body) {
        btCollisionShape* bodyShape = e.shape.get();
        if (shape.center != Math::ZERO) {
            e.compound = std::make_unique<btCompoundShape>(false, 1);
            e.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(shape.center * scale)),
                                      e.shape.get());
            bodyShape = e.compound.get();
        }
        float mass = e.dynamic ? std::max(e.body->m_Mass, MIN_MASS) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (e.dynamic) bodyShape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, bodyShape, inertia);
        info.m_startWorldTransform = placement;
        auto body = std::make_unique<btRigidBody>(info);
        if (!e.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        body->setUserPointer(&c);
        body->setUserIndex(slot);
        if (e.dynamic && !e.body->m_UseGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        int group = e.dynamic ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::KinematicFilter);
        m_World->addRigidBody(body.get(), group, btBroadphaseProxy::AllFilter);
        if (!e.dynamic) body->setActivationState(DISABLE_DEACTIVATION);
        e.object = std::move(body);
    } else {
        auto object3d = std::make_unique<btCollisionObject>();
        object3d->setCollisionShape(e.shape.get());
        object3d->setWorldTransform(placement);
        object3d->setUserPointer(&c);
        object3d->setUserIndex(slot);
        bool fixed = e.kind == EBodyKind::Static;
        object3d->setCollisionFlags(
            flags | (fixed ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
        int group = fixed ? int(btBroadphaseProxy::StaticFilter) : int(btBroadphaseProxy::KinematicFilter);
        int mask = fixed ? int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                         : int(btBroadphaseProxy::AllFilter);
        m_World->addCollisionObject(object3d.get(), group, mask);
        object3d->setActivationState(fixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        e.object = std::move(object3d);
    }
    return true;
}

void PhysicsWorld::Destroy(ColliderEntry& e) {
    if (e.object) m_World->removeCollisionObject(e.object.get());
    e.object.reset();
    e.compound.reset();
    e.shape.reset();
    e.meshArray.reset();
    e.meshVertices.clear();
    e.meshIndices.clear();
}

const ColliderEntry* PhysicsWorld::EntryOf(const Collider& collider) const {
    return collider.m_Slot >= 0 ? &m_Entries[size_t(collider.m_Slot)] : nullptr;
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& body) const {
    const ColliderEntry* e = body.m_Driver ? EntryOf(*body.m_Driver) : nullptr;
    return e && e->kind == EBodyKind::Body ? btRigidBody::upcast(e->object.get()) : nullptr;
}

// ---- Placements -------------------------------------------------------------------------------------------------

btTransform PhysicsWorld::WorldTransformOf(const ColliderEntry& e) const {
    const Transform& t = e.collider->GetObject()->GetTransform();
    switch (e.kind) {
    case EBodyKind::Body:
        return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
    case EBodyKind::Controller:
        return btTransform(btQuaternion::getIdentity(), ToBt(t.TransformPoint(e.collider->Center())));
    default:
        return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(e.collider->Center())));
    }
}

void PhysicsWorld::Follow(ColliderEntry& e) {
    const Transform& t = e.collider->GetObject()->GetTransform();
    if (t.Version() == e.version) return;
    e.version = t.Version();
    if (glm::abs(t.LossyScale()) != e.scale) {
        Rebuild(*e.collider);
        return;
    }
    btTransform placement = WorldTransformOf(e);
    e.object->setWorldTransform(placement);
    if (e.kind == EBodyKind::Body && e.dynamic) {
        // Code put a simulated body somewhere: it goes on from there.
        e.object->setInterpolationWorldTransform(placement);
        e.object->activate(true);
    }
    m_World->updateSingleAabb(e.object.get());
}

void PhysicsWorld::Sync() {
    uint32_t version = Transform::GlobalVersion();
    if (version == m_SyncedVersion) return;
    m_SyncedVersion = version;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i].collider) Follow(m_Entries[i]);
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (ColliderEntry& e : m_Entries) {
        if (!e.collider || e.kind != EBodyKind::Body || !e.dynamic || !e.object->isActive()) continue;
        const btTransform& placement = e.object->getWorldTransform();
        Transform& t = e.collider->GetObject()->GetTransform();
        t.SetPositionAndRotation(FromBt(placement.getOrigin()), FromBt(placement.getRotation()));
        e.version = t.Version();
    }
}

// ---- Steps and triggers -----------------------------------------------------------------------------------------

bool PhysicsWorld::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
    const ColliderEntry& ea = EntryAt(a);
    const ColliderEntry& eb = EntryAt(b);
    if (!ea.collider || !eb.collider) return false;
    if (ea.body && ea.body == eb.body) return false; // parts of one body
    if (Ignoring(*ea.collider, *eb.collider)) return false;
    if (ea.trigger || eb.trigger) return ea.setsOffTriggers || eb.setsOffTriggers;
    return ea.dynamic || eb.dynamic;
}

void PhysicsWorld::Step(float dt) {
    Sync();
    m_World->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    FindTouchingPairs();
    DeliverTriggerEvents();
}

void PhysicsWorld::FindTouchingPairs() {
    m_Previous.swap(m_Touching);
    m_Touching.clear();
    for (int i = 0; i < m_Dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        const ColliderEntry& a = EntryAt(manifold->getBody0());
        const ColliderEntry& b = EntryAt(manifold->getBody1());
        if (!(a.trigger || b.trigger) || !(a.setsOffTriggers || b.setsOffTriggers)) continue;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
            touching = manifold->getContactPoint(p).getDistance() <= TOUCH_DISTANCE;
        }
        if (!touching) continue;
        TouchingPair pair{a.collider->m_Serial, b.collider->m_Serial, a.collider->m_Slot, b.collider->m_Slot};
        if (pair.serialB < pair.serialA) {
            std::swap(pair.serialA, pair.serialB);
            std::swap(pair.slotA, pair.slotB);
        }
        m_Touching.push_back(pair);
    }
    std::sort(m_Touching.begin(), m_Touching.end());
    m_Touching.erase(std::unique(m_Touching.begin(), m_Touching.end()), m_Touching.end());
}

void PhysicsWorld::DeliverTriggerEvents() {
    m_Events.clear();
    auto event = [this](const TouchingPair& p, ETriggerEvent type) {
        m_Events.push_back(TriggerEvent{p.slotA, p.slotB, m_Entries[size_t(p.slotA)].generation,
                                        m_Entries[size_t(p.slotB)].generation, type});
    };
    size_t i = 0, j = 0;
    while (i < m_Previous.size() || j < m_Touching.size()) {
        if (j == m_Touching.size() || (i < m_Previous.size() && m_Previous[i] < m_Touching[j])) {
            event(m_Previous[i++], ETriggerEvent::Exit);
        } else if (i == m_Previous.size() || m_Touching[j] < m_Previous[i]) {
            event(m_Touching[j++], ETriggerEvent::Enter);
        } else {
            event(m_Touching[j++], ETriggerEvent::Stay);
            ++i;
        }
    }
    // Handlers may switch colliders off or load scenes: each event checks that both sides still live.
    auto alive = [this](int slot, uint32_t generation) {
        const ColliderEntry& e = m_Entries[size_t(slot)];
        return e.generation == generation && e.collider != nullptr;
    };
    for (size_t k = 0; k < m_Events.size(); ++k) {
        TriggerEvent ev = m_Events[k];
        if (!alive(ev.slotA, ev.generationA) || !alive(ev.slotB, ev.generationB)) continue;
        Send(*m_Entries[size_t(ev.slotA)].collider, *m_Entries[size_t(ev.slotB)].collider, ev.type);
        if (!alive(ev.slotA, ev.generationA) || !alive(ev.slotB, ev.generationB)) continue;
        Send(*m_Entries[size_t(ev.slotB)].collider, *m_Entries[size_t(ev.slotA)].collider, ev.type);
    }
}

void PhysicsWorld::Send(Collider& self, Collider& other, ETriggerEvent type) {
    // Every component of the collider's object hears it, enabled or not (so that a contact can enable one), and
    // so does the object of the rigid body it belongs to.
    SceneObject* targets[2] = {self.GetObject(), nullptr};
    const ColliderEntry& e = m_Entries[size_t(self.m_Slot)];
    if (e.body && e.body->GetObject() != targets[0]) targets[1] = e.body->GetObject();
    for (SceneObject* object : targets) {
        if (!object) continue;
        for (size_t i = 0; i < object->ComponentCount() && object->ActiveInHierarchy(); ++i) {
            Component* c = object->GetComponentAt(i);
            switch (type) {
            case ETriggerEvent::Enter:
                c->OnTriggerEnter(other);
                break;
            case ETriggerEvent::Stay:
                c->OnTriggerStay(other);
                break;
            case ETriggerEvent::Exit:
                c->OnTriggerExit(other);
                break;
            }
        }
    }
}

// ---- Ignored pairs ----------------------------------------------------------------------------------------------

namespace {
uint64_t PairKey(const Collider& a, const Collider& b) {
    uint32_t x = a.Serial(), y = b.Serial();
    if (y < x) std::swap(x, y);
    return (uint64_t(x) << 32) | y;
}
} // namespace

void PhysicsWorld::SetIgnore(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    bool changed = ignore ? m_Ignored.insert(PairKey(a, b)).second : m_Ignored.erase(PairKey(a, b)) > 0;
    if (!changed) return;
    // New proxies make the broadphase ask about their pairs again.
    RefreshPairs(a);
    RefreshPairs(b);
}

bool PhysicsWorld::Ignoring(const Collider& a, const Collider& b) const {
    return !m_Ignored.empty() && m_Ignored.count(PairKey(a, b)) > 0;
}

void PhysicsWorld::RefreshPairs(const Collider& collider) {
    if (const ColliderEntry* e = EntryOf(collider)) m_World->refreshBroadphaseProxy(e->object.get());
}

// ---- Queries ----------------------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const btCollisionObject* object, uint32_t mask, bool triggers) const {
    const ColliderEntry& e = EntryAt(object);
    if (!e.collider || (e.trigger && !triggers)) return false;
    return ((mask >> uint32_t(e.collider->GetObject()->Layer())) & 1u) != 0;
}

bool PhysicsWorld::RayShape(const btCollisionShape& shape, const btTransform& placement, const btVector3& from,
                            const btVector3& dir, float maxDistance, float& distance, btVector3& normal) {
    // In the shape's own space; a ray that starts inside a shape does not hit it.
    btVector3 o = placement.invXform(from);
    btVector3 d = placement.getBasis().transpose() * dir;
    float t = 0.0f;
    btVector3 n(0, 0, 0);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (o[i] < -h[i] || o[i] > h[i]) return false;
                continue;
            }
            float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) {
                enter = t1;
                axis = i;
            }
            leave = std::min(leave, t2);
            if (enter > leave) return false;
        }
        if (axis < 0 || enter < 0.0f) return false;
        t = enter;
        n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        float r = static_cast<const btSphereShape&>(shape).getRadius();
        float b = o.dot(d), c = o.dot(o) - r * r, h = b * b - c;
        if (c <= 0.0f || h < 0.0f) return false;
        t = -b - std::sqrt(h);
        if (t < 0.0f) return false;
        n = (o + d * t) / r;
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        float r = capsule.getRadius();
        btVector3 p0(0, 0, 0), p1(0, 0, 0);
        p0[capsule.getUpAxis()] = -capsule.getHalfHeight();
        p1[capsule.getUpAxis()] = capsule.getHalfHeight();
        if ((o - ClosestOnSegment(o, p0, p1)).length2() <= r * r || !RayCapsule(o, d, p0, p1, r, t)) return false;
        btVector3 p = o + d * t;
        n = (p - ClosestOnSegment(p, p0, p1)) / r;
        break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        // A body's shape moved by its collider's centre: one child.
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getNumChildShapes() == 0) return false;
        return RayShape(*compound.getChildShape(0), placement * compound.getChildTransform(0), from, dir, maxDistance,
                        distance, normal);
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        auto& mesh = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape));
        btVector3 to = o + d * maxDistance;
        MeshRay ray(o, to);
        mesh.performRaycast(&ray, o, to);
        if (!ray.hit) return false;
        t = ray.m_hitFraction * maxDistance;
        n = ray.normal.normalized();
        break;
    }
    default:
        return false;
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = placement.getBasis() * n;
    return true;
}

int PhysicsWorld::SphereTouches(const btCollisionShape& shape, const btTransform& placement, const btVector3& center,
                                float radius) {
    btVector3 c = placement.invXform(center);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        btVector3 q(std::clamp(c.x(), -h.x(), h.x()), std::clamp(c.y(), -h.y(), h.y()),
                    std::clamp(c.z(), -h.z(), h.z()));
        return (c - q).length2() <= radius * radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        float r = static_cast<const btSphereShape&>(shape).getRadius() + radius;
        return c.length2() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 p0(0, 0, 0), p1(0, 0, 0);
        p0[capsule.getUpAxis()] = -capsule.getHalfHeight();
        p1[capsule.getUpAxis()] = capsule.getHalfHeight();
        float r = capsule.getRadius() + radius;
        return (c - ClosestOnSegment(c, p0, p1)).length2() <= r * r;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getNumChildShapes() == 0) return 0;
        return SphereTouches(*compound.getChildShape(0), placement * compound.getChildTransform(0), center, radius);
    }
    default:
        return -1;
    }
}

int PhysicsWorld::SweepSphere(const btCollisionShape& shape, const btTransform& placement, const btVector3& from,
                              const btVector3& dir, float radius, float maxDistance, float& distance, btVector3& normal,
                              btVector3& point) {
    // The sphere's centre as a ray against the shape grown by the radius; shapes it starts in are not met here.
    btVector3 o = placement.invXform(from);
    btVector3 d = placement.getBasis().transpose() * dir;
    float t = 0.0f;
    btVector3 contact(0, 0, 0), n(0, 0, 0);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        btVector3 e = h + btVector3(radius, radius, radius);
        float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (o[i] < -e[i] || o[i] > e[i]) return 0;
                continue;
            }
            float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
        }
        if (enter > leave || leave < 0.0f) return 0;
        // Where the centre enters the grown box: beside a face it touches that face; beside an edge or a corner it
        // touches the rounding there, which is a capsule along each edge.
        btVector3 p = o + d * std::max(enter, 0.0f);
        int outside = 0;
        for (int i = 0; i < 3; ++i)
            outside += p[i] < -h[i] || p[i] > h[i];
        if (outside <= 1) {
            if (enter < 0.0f) return 0;
            t = enter;
        } else {
            btVector3 corner(p.x() < 0.0f ? -h.x() : h.x(), p.y() < 0.0f ? -h.y() : h.y(),
                             p.z() < 0.0f ? -h.z() : h.z());
            float best = BT_LARGE_FLOAT;
            for (int axis = 0; axis < 3; ++axis) {
                if (outside == 2 && p[axis] >= -h[axis] && p[axis] <= h[axis]) {
                    btVector3 a = corner, b = corner;
                    a[axis] = -h[axis];
                    b[axis] = h[axis];
                    float te;
                    if (RayCapsule(o, d, a, b, radius, te)) best = std::min(best, te);
                } else if (outside == 3) {
                    btVector3 b = corner;
                    b[axis] = -corner[axis];
                    float te;
                    if (RayCapsule(o, d, corner, b, radius, te)) best = std::min(best, te);
                }
            }
            if (best == BT_LARGE_FLOAT) return 0;
            t = best;
        }
        btVector3 centre = o + d * t;
        contact = btVector3(std::clamp(centre.x(), -h.x(), h.x()), std::clamp(centre.y(), -h.y(), h.y()),
                            std::clamp(centre.z(), -h.z(), h.z()));
        n = centre - contact;
        if (n.length2() < 1e-12f) return 0;
        n.normalize();
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        float own = static_cast<const btSphereShape&>(shape).getRadius();
        float r = own + radius;
        float b = o.dot(d), c = o.dot(o) - r * r, h = b * b - c;
        if (c <= 0.0f || h < 0.0f) return 0;
        t = -b - std::sqrt(h);
        if (t < 0.0f) return 0;
        n = (o + d * t) / r;
        contact = n * own;
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 p0(0, 0, 0), p1(0, 0, 0);
        p0[capsule.getUpAxis()] = -capsule.getHalfHeight();
        p1[capsule.getUpAxis()] = capsule.getHalfHeight();
        float r = capsule.getRadius() + radius;
        if ((o - ClosestOnSegment(o, p0, p1)).length2() <= r * r || !RayCapsule(o, d, p0, p1, r, t)) return 0;
        btVector3 centre = o + d * t;
        btVector3 axis = ClosestOnSegment(centre, p0, p1);
        n = (centre - axis) / r;
        contact = axis + n * capsule.getRadius();
        break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getNumChildShapes() == 0) return 0;
        return SweepSphere(*compound.getChildShape(0), placement * compound.getChildTransform(0), from, dir, radius,
                           maxDistance, distance, normal, point);
    }
    default:
        return -1;
    }
    if (t > maxDistance) return 0;
    distance = t;
    normal = placement.getBasis() * n;
    point = placement * contact;
    return 1;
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

// ---- The character capsule --------------------------------------------------------------------------------------

bool PhysicsWorld::Blocks(const ColliderEntry& controller, const btCollisionObject* object) const {
    const ColliderEntry& other = EntryAt(object);
    if (!other.collider || &other == &controller || other.trigger) return false;
    if (other.collider->GetObject()->IsDescendantOf(controller.collider->GetObject())) return false;
    return !Ignoring(*controller.collider, *other.collider);
}

PhysicsWorld::Sweep PhysicsWorld::SweepController(const CharacterController& controller, const Vector3& from,
                                                  const Vector3& to) {
    Sweep result;
    const ColliderEntry* e = EntryOf(controller);
    if (!e) return result;
    struct Sweeps : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* world;
        const ColliderEntry* self;
        btVector3 dir;
        Sweep* result;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->Blocks(*self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = NormalToWorld(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
            // Surfaces the capsule leaves or slides along (touching ones report a normal a little off) do not stop it.
            if (n.dot(dir) > -GRAZING) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            result->hit = true;
            result->fraction = r.m_hitFraction;
            result->point = FromBt(r.m_hitPointLocal);
            result->normal = Math::Normalize(FromBt(n));
            result->collider = world->EntryAt(r.m_hitCollisionObject).collider;
            return r.m_hitFraction;
        }
    };
    Sweeps sweeps;
    sweeps.world = this;
    sweeps.self = e;
    sweeps.dir = ToBt(Math::Normalize(to - from));
    sweeps.result = &result;
    const auto* shape = static_cast<const btConvexShape*>(e->shape.get());
    m_World->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                             btTransform(btQuaternion::getIdentity(), ToBt(to)), sweeps);
    return result;
}

Vector3 PhysicsWorld::ControllerPushOut(const CharacterController& controller, const Vector3& center) {
    const ColliderEntry* e = EntryOf(controller);
    if (!e) return Math::ZERO;
    struct Deepest : OverlapVisitor {
        PhysicsWorld* world;
        const ColliderEntry* self;
        float depth = -PENETRATION_SLOP;
        btVector3 normal{0, 0, 0};
        void Visit(const btCollisionObject* o) override {
            if (!world->Blocks(*self, o)) return;
            float d;
            btVector3 n;
            if (world->Contact(*self->object, *o, d, n) && d < depth) {
                depth = d;
                normal = n;
            }
        }
    };
    btCollisionObject& object = *e->object;
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    btVector3 min, max;
    e->shape->getAabb(object.getWorldTransform(), min, max);
    Deepest deepest;
    deepest.world = this;
    deepest.self = e;
    btVector3 margin(BOX_MARGIN, BOX_MARGIN, BOX_MARGIN);
    VisitBox(min - margin, max + margin, deepest);
    return FromBt(deepest.normal * -deepest.depth);
}

bool PhysicsWorld::ControllerGround(const CharacterController& controller, const Vector3& from, float length,
                                    Vector3& normal) {
    const ColliderEntry* e = EntryOf(controller);
    if (!e || !(length > 0.0f)) return false;
    float distance;
    btVector3 n;
    if (!NearestRayHit(ToBt(from), btVector3(0, -1, 0), length, 0, false, e, distance, n)) return false;
    normal = Math::Normalize(FromBt(n));
    return true;
}

void PhysicsWorld::PlaceController(const CharacterController& controller, const Vector3& center) {
    if (controller.m_Slot < 0) return;
    ColliderEntry& e = m_Entries[size_t(controller.m_Slot)];
    e.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    m_World->updateSingleAabb(e.object.get());
    e.version = controller.GetObject()->GetTransform().Version();
}

// ---- Gravity and debug lines ------------------------------------------------------------------------------------

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(m_World->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_World->setGravity(ToBt(gravity));
    for (ColliderEntry& e : m_Entries) {
        btRigidBody* body = btRigidBody::upcast(e.object.get());
        if (body && e.dynamic && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            body->setGravity(ToBt(gravity));
            body->activate(true);
        }
    }
}

void PhysicsWorld::DrawDebug() {
    const btVector3 solid(0.55f, 0.8f, 0.55f), trigger(1.0f, 0.85f, 0.2f), moving(1.0f, 0.5f, 0.15f),
        capsule(0.3f, 0.85f, 1.0f);
    for (const ColliderEntry& e : m_Entries) {
        if (!e.collider) continue;
        const btVector3& color = e.trigger                         ? trigger
                                 : e.kind == EBodyKind::Controller ? capsule
                                 : e.kind == EBodyKind::Static     ? solid
                                                                   : moving;
        m_World->debugDrawObject(e.object->getWorldTransform(), e.object->getCollisionShape(), color);
    }
}

} // namespace engine
