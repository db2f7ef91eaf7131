/*
 * Keeps Bullet objects in step with the scene's colliders, simulates them and turns overlaps into
 * trigger callbacks. A registered collider owns a slot, which indexes both its entry (shape,
 * Bullet object, kind) and its mirror (a Transform and the version last copied). Step fixes the
 * order: placements changed by code go in, Bullet advances, simulated bodies are written back,
 * then touching pairs are compared with the previous step's. The filter and the dispatcher call
 * back into the world, so an entry must be filled in before its object is added. Anything moving
 * near a capsule kept as still ends that state.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/Place.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float MIN_MASS = 1e-3f; // kg

// The broadphase keeps only the pairs something happens between: a simulated body meets anything, and a trigger
// meets what sets it off.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : m_World(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // An installed overlap filter replaces Bullet's own group and mask test, so that test has
        // to be made here. It also spares PairWanted the pairs the masks already rule out, such as
        // two static objects.
        bool collides = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                        (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        return collides && m_World.PairWanted(static_cast<const btCollisionObject*>(a->m_clientObject),
                                              static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& m_World;
};

// Hands each overlapping pair to the world, which skips the ones that cannot have changed.
class PairDispatcher : public btCollisionDispatcher {
public:
    PairDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
        : btCollisionDispatcher(configuration), m_World(world) {
        setNearCallback(&PairDispatcher::Collide);
    }

private:
    static void Collide(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        // Bullet's near callback is a plain function pointer, so the world is reached through the
        // dispatcher argument. The cast holds because only PairDispatcher's constructor installs
        // this callback.
        static_cast<PairDispatcher&>(dispatcher).m_World.CollidePair(pair, dispatcher, info);
    }
    PhysicsWorld& m_World;
};

// Bullet's world, leaving out the simulation islands, the solver and the integration on steps where every
// simulated body sleeps and nothing moved by code touches one (a crate at rest, the player walking past): those
// stages could only leave the sleepers as they are. Everything else runs in Bullet's own order.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Decides before the step whether the short path will do. On that path collision detection
    // still runs, so contacts, and the triggers read from them, stay current while the bodies
    // sleep.
    void internalSingleStepSimulation(btScalar timeStep) override {
        if (!EverythingSleeps()) {
            btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
            return;
        }
        if (m_internalPreTickCallback) (*m_internalPreTickCallback)(this, timeStep);
        predictUnconstraintMotion(timeStep);
        btDispatcherInfo& dispatchInfo = getDispatchInfo();
        dispatchInfo.m_timeStep = timeStep;
        dispatchInfo.m_stepCount = 0;
        dispatchInfo.m_debugDraw = getDebugDrawer();
        createPredictiveContacts(timeStep);
        performDiscreteCollisionDetection();
        // The question can be asked only after collision detection, because it reads this step's
        // manifolds. If a sleeper is touched, the stages left out are run after all, in the same
        // step, so the body reacts without a step's delay.
        if (SleeperTouched()) {
            calculateSimulationIslands();
            getSolverInfo().m_timeStep = timeStep;
            solveConstraints(getSolverInfo());
            integrateTransforms(timeStep);
        }
        updateActions(timeStep);
        updateActivationState(timeStep);
        if (m_internalTickCallback) (*m_internalTickCallback)(this, timeStep);
    }

private:
    // Every simulated body asleep and still, with no joints, actions or speculative contacts to wake it.
    bool EverythingSleeps() const {
        if (m_constraints.size() > 0 || m_actions.size() > 0 || m_predictiveManifolds.size() > 0) return false;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            const btRigidBody* body = m_nonStaticRigidBodies[i];
            // Bullet's list of non-static bodies holds kinematic ones too. Those are kept from
            // deactivating, so counting them would mean the short path is not taken while one
            // exists.
            if (body->isStaticOrKinematicObject()) continue;
            // The velocities are checked as well as the state: a sleeping body that was handed a
            // velocity still has motion to integrate and needs the full step.
            if (body->getActivationState() != ISLAND_SLEEPING || !body->getLinearVelocity().isZero() ||
                !body->getAngularVelocity().isZero())
                return false;
        }
        return true;
    }
    // A kinematic object that is awake and solid (a moving platform, the player's capsule) wakes the sleeping
    // bodies it shares a contact manifold with.
    bool SleeperTouched() const {
        // The test is one-sided, mover first, so the loop below asks it both ways round; a
        // manifold may hold the two bodies in either order. Triggers have no contact response and
        // so wake nothing.
        auto wakes = [](const btCollisionObject* mover, const btCollisionObject* other) {
            return mover->isKinematicObject() && mover->getActivationState() != ISLAND_SLEEPING &&
                   mover->hasContactResponse() && !other->isStaticOrKinematicObject();
        };
        for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (wakes(a, b) || wakes(b, a)) return true;
        }
        return false;
    }
};

// Bullet's wireframes go into the game's debug lines.
class DebugLineDrawer : public btIDebugDraw {
public:
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        DebugLines::Add(FromBt(from), FromBt(to), Color{color.x(), color.y(), color.z(), 1.0f});
    }
    // This and draw3dText are pure virtual in Bullet, so they need bodies even though nothing is
    // drawn for them.
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* warning) override { Log::Warning(std::string("Physics: ") + warning); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { m_Mode = mode; }
    int getDebugMode() const override { return m_Mode; }

private:
    int m_Mode = DBG_DrawWireframe;
};
} // namespace

// The dispatcher and the pair filter are given *this while the world is still being built. They
// only store the reference here and first use it once objects are added or a step runs.
PhysicsWorld::PhysicsWorld()
    : m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<PairDispatcher>(m_Configuration.get(), *this)),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<SteppedWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                             m_Configuration.get())),
      m_PairFilter(std::make_unique<PairFilter>(*this)), m_DebugDraw(std::make_unique<DebugLineDrawer>()) {
    m_World->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders are moved by hand when their objects move; only awake bodies need new boxes each step.
    m_World->setForceUpdateAllAabbs(false);
    m_World->getPairCache()->setOverlapFilterCallback(m_PairFilter.get());
    m_World->setDebugDrawer(m_DebugDraw.get());
    m_Probe.setCollisionShape(&m_ProbeSphere);
    m_Entries.reserve(1024);
    m_Mirrors.reserve(1024);
    m_Touching.reserve(64);
    m_Previous.reserve(64);
    m_Events.reserve(64);
    m_StillSlots.reserve(8);
    m_BodySlots.reserve(64);
    m_Stack.reserve(128);
    m_PairManifolds.reserve(SETTLE_MANIFOLDS + 1);
}

// The entries are torn down here, while the Bullet world still exists, since Destroy removes each
// object from it. Setting the slot to -1 marks a collider that outlives the world as unregistered.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderEntry& e : m_Entries) {
        if (e.Collider) e.Collider->m_Slot = -1;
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
        m_Mirrors.emplace_back();
    }
    m_Entries[size_t(slot)].Collider = &collider;
    collider.m_Slot = slot;
    if (!Build(m_Entries[size_t(slot)])) Free(slot);
}

// Hands a slot back for reuse. Pairs with this collider are dropped from m_Touching, so the next
// step sends no Exit for it.
void PhysicsWorld::Free(int slot) {
    ColliderEntry& e = m_Entries[size_t(slot)];
    Collider* collider = e.Collider;
    Destroy(e);
    if (collider) {
        collider->m_Slot = -1;
        uint32_t serial = collider->m_Serial;
        auto involves = [serial](const TouchingPair& p) { return p.SerialA == serial || p.SerialB == serial; };
        m_Touching.erase(std::remove_if(m_Touching.begin(), m_Touching.end(), involves), m_Touching.end());
    }
    e.Collider = nullptr;
    m_Mirrors[size_t(slot)] = Mirror{};
    // The new generation tells events already queued for this slot that their collider has gone,
    // even if another one has taken the slot by the time they are delivered.
    ++e.Generation;
    m_FreeSlots.push_back(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_Slot < 0) return;
    ColliderEntry& e = m_Entries[size_t(collider.m_Slot)];
    // The body is read before Free, as the slot no longer belongs to this collider afterwards.
    // Only the collider that drives a body has to be replaced; a follower or a static one can go
    // without touching the rest.
    Rigidbody* drivenBody = e.Kind == EBodyKind::Body ? e.Body : nullptr;
    Free(collider.m_Slot);
    if (drivenBody) {
        drivenBody->m_Driver = nullptr;
        // Another collider of the object may move the body now.
        if (drivenBody->GetObject()->ActiveInHierarchy()) RebuildBelow(*drivenBody->GetObject());
    }
}

// Makes the Bullet object anew in the same slot, for example after a change of scale. Slot and
// generation are kept, so queued events stay valid and a trigger pair that still touches in the
// next step goes on with Stay instead of a second Enter.
void PhysicsWorld::Rebuild(Collider& collider) {
    if (collider.m_Slot < 0) return;
    int slot = collider.m_Slot;
    ColliderEntry& e = m_Entries[size_t(slot)];
    // A new Bullet body starts at rest, so the motion is carried over by hand. It is put back only
    // if the new object is a simulated body; one that has become kinematic or static drops it.
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    if (btRigidBody* body = btRigidBody::upcast(e.Object.get())) {
        velocity = body->getLinearVelocity();
        spin = body->getAngularVelocity();
    }
    // Cleared first because the rebuilt collider may turn out to be of another kind; Build sets
    // the driver again if this collider still moves the body.
    if (e.Kind == EBodyKind::Body && e.Body) e.Body->m_Driver = nullptr;
    Destroy(e);
    if (!Build(e)) {
        Free(slot);
        return;
    }
    if (btRigidBody* body = btRigidBody::upcast(e.Object.get()); body && e.Dynamic) {
        body->setLinearVelocity(velocity);
        body->setAngularVelocity(spin);
    }
}

// Walks the whole subtree, since colliders on child objects may be attached to the same body and
// take their kind from it. Colliders without a slot are left alone.
void PhysicsWorld::RebuildBelow(SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* c = dynamic_cast<Collider*>(object.GetComponentAt(i)); c && c->m_Slot >= 0) Rebuild(*c);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        RebuildBelow(*object.Child(i));
}

// Removes the collider for good: besides its slot it loses its ignored pairs. Unlike Unregister,
// this does not look for another collider to drive the body.
void PhysicsWorld::Forget(Collider& collider) {
    if (collider.m_Slot >= 0) {
        ColliderEntry& e = m_Entries[size_t(collider.m_Slot)];
        if (e.Kind == EBodyKind::Body && e.Body) e.Body->m_Driver = nullptr;
        Free(collider.m_Slot);
    }
    uint32_t serial = collider.m_Serial;
    // A key holds one serial in each half, and this collider's may be in either, so both halves
    // are compared.
    std::erase_if(m_Ignored,
                  [serial](uint64_t key) { return uint32_t(key >> 32) == serial || uint32_t(key) == serial; });
}

// Clears the pointers to a body that is going away, so that no entry goes on using it, for
// instance when Send looks for the body's object.
void PhysicsWorld::Forget(const Rigidbody& body) {
    for (ColliderEntry& e : m_Entries) {
        if (e.Body == &body) e.Body = nullptr;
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
        if (!c->Describe(shape) || shape.Kind == EColliderShape::Mesh) continue;
        if (!c->IsTrigger()) return c;
        // The search goes on after a trigger, because a solid shape further down wins: with a
        // trigger sphere first and a solid box second, the box is returned.
        if (!trigger) trigger = c;
    }
    return trigger;
}

// Builds the Bullet shape at its final size, with the scale worked into the numbers. It returns
// false without a shape if a needed size is not above zero; the negated comparisons refuse NaN as
// well.
bool PhysicsWorld::MakeShape(ColliderEntry& e, const ColliderShape& s, const Vector3& scale) {
    switch (s.Kind) {
    case EColliderShape::Box: {
        // Bullet boxes are given by half extents: a size of 2 at a scale of 3 becomes 2 * 0.5 * 3
        // = 3 on each side of the centre.
        Vector3 half = s.Size * 0.5f * scale;
        if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return false;
        e.Shape = std::make_unique<btBoxShape>(ToBt(half));
        return true;
    }
    case EColliderShape::Sphere: {
        // A Bullet sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at
        // scale (1, 2, 1) gives 1.
        float r = s.Radius * std::max({scale.x, scale.y, scale.z});
        if (!(r > 0.0f)) return false;
        e.Shape = std::make_unique<btSphereShape>(r);
        return true;
    }
    case EColliderShape::Capsule: {
        int axis = int(s.Axis);
        // The radius follows the larger of the two scales across the axis, the height the scale
        // along it.
        float across = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (i != axis) across = std::max(across, scale[i]);
        }
        float r = s.Radius * across;
        float h = s.Height * scale[axis];
        if (!(r > 0.0f && h > 0.0f)) return false;
        // Height counts the round caps, while Bullet wants only the straight part between their
        // centres. Height 2 with radius 0.5 leaves 2 - 2 * 0.5 = 1; height 0.8 with the same
        // radius leaves 0, which is a sphere 1 high.
        float cylinder = std::max(0.0f, h - 2.0f * r);
        if (s.Axis == EAxis::X) e.Shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.Axis == EAxis::Y) e.Shape = std::make_unique<btCapsuleShape>(r, cylinder);
        if (s.Axis == EAxis::Z) e.Shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return true;
    }
    case EColliderShape::Mesh: {
        size_t count = s.Vertices.size(); // the kind checked the indices
        if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f)) return false;
        // Bullet does not copy the vertices and indices but reads them in place, so they are kept
        // in the entry and must not be resized or cleared while the shape exists.
        e.MeshVertices.resize(count * 3);
        for (size_t i = 0; i < count; ++i) {
            Vector3 v = s.Vertices[i] * scale;
            e.MeshVertices[i * 3 + 0] = v.x;
            e.MeshVertices[i * 3 + 1] = v.y;
            e.MeshVertices[i * 3 + 2] = v.z;
        }
        e.MeshIndices.assign(s.Triangles.begin(), s.Triangles.end());
        e.MeshArray = std::make_unique<btTriangleIndexVertexArray>(int(e.MeshIndices.size() / 3), e.MeshIndices.data(),
                                                                   int(3 * sizeof(int)), int(count),
                                                                   e.MeshVertices.data(), int(3 * sizeof(float)));
        e.Shape = std::make_unique<btBvhTriangleMeshShape>(e.MeshArray.get(), true);
        return true;
    }
    }
    return false;
}

// Fills the entry and puts its object into the Bullet world. The kind, trigger, body and dynamic
// fields come first because adding an object can already make the broadphase ask PairWanted about
// its neighbours. On failure the entry is emptied and false returned; the caller must then free
// the slot.
bool PhysicsWorld::Build(ColliderEntry& e) {
    Collider& c = *e.Collider;
    SceneObject& object = *c.GetObject();
    Transform& transform = object.GetTransform();
    // The sign is dropped, so a mirrored object gets the same positive sizes as an unmirrored one.
    // Follow compares against this absolute value too.
    Vector3 scale = glm::abs(transform.LossyScale());
    ColliderShape shape;
    if (!c.Describe(shape) || !MakeShape(e, shape, scale)) {
        Log::Warning(PlaceOf(object) + ", " + std::string(Registry::NameOf(c)) +
                     ": the shape has no size (zero or negative, or no triangles); it collides with nothing");
        Destroy(e);
        return false;
    }
    e.Scale = scale;
    // Counts as a move, so that pairs with this object are not taken as settled from an earlier
    // step.
    e.MovedStep = m_StepCount;
    e.Body = nullptr;
    e.Dynamic = false;
    bool controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    e.Trigger = c.IsTrigger() && !controller;
    Rigidbody* own = object.GetComponent<Rigidbody>();
    // The order of the cases matters: a controller is never driven by a Rigidbody on its object,
    // and just one collider per body becomes the Body entry. Others attached to that body become
    // followers, placed by their Transform, and the rest are static.
    if (controller) {
        e.Kind = EBodyKind::Controller;
    } else if (own && own->Enabled() && shape.Kind != EColliderShape::Mesh && DriverFor(*own) == &c) {
        e.Kind = EBodyKind::Body;
        e.Body = own;
        e.Dynamic = !own->IsKinematic();
        own->m_Driver = &c;
    } else if (Rigidbody* attached = c.AttachedRigidbody()) {
        e.Kind = EBodyKind::Follower;
        e.Body = attached;
    } else {
        e.Kind = EBodyKind::Static;
    }
    // A trigger needs a controller or a body on at least one side: a static trigger against a
    // static wall stays silent, while the same trigger against a kinematic body reports.
    e.SetsOffTriggers = controller || e.Body != nullptr;

    int slot = c.m_Slot;
    m_Mirrors[size_t(slot)] = Mirror{&transform, transform.Version()};
    btTransform placement = WorldTransformOf(e);
    // Bullet still finds contacts for an object without contact response, which is how touches are
    // detected, but the solver pushes nothing apart.
    int flags = e.Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (e.Kind == EBodyKind::Body) {
        btCollisionShape* bodyShape = e.Shape.get();
        // A Body entry's Bullet transform is the object's own position and rotation, so a shape
        // off that point needs a compound to hold the offset. The other kinds have the centre
        // worked into their placement by WorldTransformOf and need none.
        if (shape.Center != Math::ZERO) {
            e.Compound = std::make_unique<btCompoundShape>(false, 1);
            e.Compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(shape.Center * scale)),
                                      e.Shape.get());
            bodyShape = e.Compound.get();
        }
        // Bullet takes zero mass to mean a body that forces cannot move. A simulated body with
        // mass 0 therefore gets 0.001, while a kinematic one is given exactly zero.
        float mass = e.Dynamic ? std::max(e.Body->m_Mass, MIN_MASS) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (e.Dynamic) bodyShape->calculateLocalInertia(mass, inertia);
        // There is no motion state: Follow carries placements into Bullet and WriteBackBodies
        // carries them out.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, bodyShape, inertia);
        info.m_startWorldTransform = placement;
        auto body = std::make_unique<btRigidBody>(info);
        if (!e.Dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // This replaces all the flags, including the static flag Bullet sets on a body without
        // mass; a kinematic body would otherwise be taken for a static one.
        body->setCollisionFlags(flags);
        body->setUserPointer(&c);
        body->setUserIndex(slot);
        // The flag has to be set before addRigidBody, which otherwise gives the body the world's
        // gravity.
        if (e.Dynamic && !e.Body->m_UseGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        int group = e.Dynamic ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::KinematicFilter);
        m_World->addRigidBody(body.get(), group, btBroadphaseProxy::AllFilter);
        if (!e.Dynamic) body->setActivationState(DISABLE_DEACTIVATION);
        e.Object = std::move(body);
        // Inserted in order, so that bodies are written back by ascending slot whatever the order
        // in which they were built.
        if (e.Dynamic) m_BodySlots.insert(std::upper_bound(m_BodySlots.begin(), m_BodySlots.end(), slot), slot);
    } else {
        auto object3d = std::make_unique<btCollisionObject>();
        object3d->setCollisionShape(e.Shape.get());
        object3d->setWorldTransform(placement);
        object3d->setUserPointer(&c);
        object3d->setUserIndex(slot);
        bool fixed = e.Kind == EBodyKind::Static;
        object3d->setCollisionFlags(
            flags | (fixed ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
        int group = fixed ? int(btBroadphaseProxy::StaticFilter) : int(btBroadphaseProxy::KinematicFilter);
        int mask = fixed ? int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                         : int(btBroadphaseProxy::AllFilter);
        m_World->addCollisionObject(object3d.get(), group, mask);
        // A sleeping state keeps static objects out of Bullet's per-step box updates, and Bullet
        // skips a pair in which both sides are inactive. The moving kinds must never fall asleep,
        // or their contacts would go stale.
        object3d->setActivationState(fixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        e.Object = std::move(object3d);
    }
    ForgetStill(slot);
    e.Object->getCollisionShape()->getAabb(placement, e.BoxMin, e.BoxMax);
    // Something new has appeared here, so capsules kept as still nearby have to look again. The
    // box was filled in just above and is used again when the object moves or goes.
    Disturb(e, e.BoxMin, e.BoxMax);
    return true;
}

// Empties the entry but leaves its slot, collider and generation alone, so Rebuild can fill it
// again. The entry must be an element of m_Entries, since its slot is worked out from its address.
// Calling it on an entry without an object does no harm.
void PhysicsWorld::Destroy(ColliderEntry& e) {
    int slot = int(&e - m_Entries.data());
    ForgetStill(slot);
    std::erase(m_BodySlots, slot);
    if (e.Object) {
        // Whatever stood still on or beside this object may have lost its support.
        Disturb(e, e.BoxMin, e.BoxMax);
        m_World->removeCollisionObject(e.Object.get());
    }
    // Released from the user down to what it uses: the object points to a shape, a compound to its
    // child, a mesh shape to the mesh array, and that to the vertex and index data.
    e.Object.reset();
    e.Compound.reset();
    e.Shape.reset();
    e.MeshArray.reset();
    e.MeshVertices.clear();
    e.MeshIndices.clear();
}

const ColliderEntry* PhysicsWorld::EntryOf(const Collider& collider) const {
    return collider.m_Slot >= 0 ? &m_Entries[size_t(collider.m_Slot)] : nullptr;
}

// Gives null if no collider drives the body, if the driver is not registered, or if its entry is
// not of the Body kind.
btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& body) const {
    const ColliderEntry* e = body.m_Driver ? EntryOf(*body.m_Driver) : nullptr;
    return e && e->Kind == EBodyKind::Body ? btRigidBody::upcast(e->Object.get()) : nullptr;
}

// ---- Placements -------------------------------------------------------------------------------------------------

btTransform PhysicsWorld::WorldTransformOf(const ColliderEntry& e) const {
    const Transform& t = e.Collider->GetObject()->GetTransform();
    switch (e.Kind) {
    case EBodyKind::Body:
        return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
    case EBodyKind::Controller:
        // The object's rotation turns the centre point but not the capsule, which stays upright.
        return btTransform(btQuaternion::getIdentity(), ToBt(t.TransformPoint(e.Collider->Center())));
    default:
        return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(e.Collider->Center())));
    }
}

// Carries a placement set by code into Bullet. A changed scale needs new shapes, so that case goes
// through Rebuild, which also places the object and notes the version.
void PhysicsWorld::Follow(int slot) {
    ColliderEntry& e = m_Entries[size_t(slot)];
    const Transform& t = *m_Mirrors[size_t(slot)].Placement;
    m_Mirrors[size_t(slot)].Version = t.Version();
    if (glm::abs(t.LossyScale()) != e.Scale) {
        Rebuild(*e.Collider);
        return;
    }
    btTransform placement = WorldTransformOf(e);
    e.Object->setWorldTransform(placement);
    // PlaceBox reads the object's world transform, so it has to come after that is set.
    PlaceBox(e);
    e.MovedStep = m_StepCount;
    if (e.Kind == EBodyKind::Body && e.Dynamic) {
        // Code put a simulated body somewhere: it goes on from there.
        e.Object->setInterpolationWorldTransform(placement);
        e.Object->activate(true);
    }
    // The step refreshes the boxes of active objects only. Without this call the broadphase would
    // go on finding a static collider at its old place.
    m_World->updateSingleAabb(e.Object.get());
}

void PhysicsWorld::Sync() {
    uint32_t version = Transform::GlobalVersion();
    // The global version makes the usual case cheap: if no Transform changed since the last call,
    // the mirrors are not scanned.
    if (version == m_SyncedVersion) return;
    m_SyncedVersion = version;
    for (size_t i = 0; i < m_Mirrors.size(); ++i) {
        const Mirror& m = m_Mirrors[i];
        if (m.Placement && m.Placement->Version() != m.Version) Follow(int(i));
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (int slot : m_BodySlots) {
        ColliderEntry& e = m_Entries[size_t(slot)];
        // Sleepers are skipped, so their Transforms keep their versions and Sync has nothing to
        // follow for them.
        if (!e.Object->isActive()) continue;
        const btTransform& placement = e.Object->getWorldTransform();
        Transform& t = e.Collider->GetObject()->GetTransform();
        t.SetPositionAndRotation(FromBt(placement.getOrigin()), FromBt(placement.getRotation()));
        // Noting the new version keeps the next Sync from taking Bullet's own move for one made by
        // code, which would wake the body again.
        m_Mirrors[size_t(slot)].Version = t.Version();
        PlaceBox(e);
    }
}

// ---- Capsules standing still ------------------------------------------------------------------------------------

void PhysicsWorld::KeepStill(const CharacterController& controller, float reach) {
    if (controller.m_Slot < 0) return;
    ColliderEntry& e = m_Entries[size_t(controller.m_Slot)];
    btVector3 grow(reach, reach, reach);
    e.StillMin = e.BoxMin - grow;
    e.StillMax = e.BoxMax + grow;
    if (!e.KeepsStill) m_StillSlots.push_back(controller.m_Slot);
    e.KeepsStill = true;
}

void PhysicsWorld::ForgetStill(const CharacterController& controller) {
    if (controller.m_Slot >= 0) ForgetStill(controller.m_Slot);
}

void PhysicsWorld::ForgetStill(int slot) {
    ColliderEntry& e = m_Entries[size_t(slot)];
    if (!e.KeepsStill) return;
    e.KeepsStill = false;
    std::erase(m_StillSlots, slot);
}

bool PhysicsWorld::StillKept(const CharacterController& controller) const {
    return controller.m_Slot >= 0 && m_Entries[size_t(controller.m_Slot)].KeepsStill;
}

// Ends the still state of the capsules whose watched box meets the given one; boxes that merely
// touch count as meeting. The mover's own entry is passed over, so a capsule does not disturb
// itself.
void PhysicsWorld::Disturb(const ColliderEntry& mover, const btVector3& min, const btVector3& max) {
    for (size_t i = 0; i < m_StillSlots.size();) {
        ColliderEntry& e = m_Entries[size_t(m_StillSlots[i])];
        bool apart = min.x() > e.StillMax.x() || max.x() < e.StillMin.x() || min.y() > e.StillMax.y() ||
                     max.y() < e.StillMin.y() || min.z() > e.StillMax.z() || max.z() < e.StillMin.z();
        if (&e == &mover || apart) {
            ++i;
            continue;
        }
        e.KeepsStill = false;
        // The last slot fills the gap, so i stays where it is and the slot moved here is tested
        // next.
        m_StillSlots[i] = m_StillSlots.back();
        m_StillSlots.pop_back();
    }
}

void PhysicsWorld::PlaceBox(ColliderEntry& e) {
    btVector3 min, max;
    e.Object->getCollisionShape()->getAabb(e.Object->getWorldTransform(), min, max);
    if (!m_StillSlots.empty()) {
        // Both boxes count: the old one for what loses a neighbour, such as a floor pulled away,
        // and the new one for what gains one.
        Disturb(e, e.BoxMin, e.BoxMax);
        Disturb(e, min, max);
    }
    e.BoxMin = min;
    e.BoxMax = max;
}

// ---- Steps and triggers -----------------------------------------------------------------------------------------

bool PhysicsWorld::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
    const ColliderEntry& ea = EntryAt(a);
    const ColliderEntry& eb = EntryAt(b);
    if (!ea.Collider || !eb.Collider) return false;
    // The null test matters: two objects without a body would otherwise pass for parts of the same
    // one.
    if (ea.Body && ea.Body == eb.Body) return false; // parts of one body
    if (Ignoring(*ea.Collider, *eb.Collider)) return false;
    if (ea.Trigger || eb.Trigger) return ea.SetsOffTriggers || eb.SetsOffTriggers;
    // Solid pairs need a simulated side. A moving platform against a wall, or the capsule against
    // static ground, makes no pair here.
    return ea.Dynamic || eb.Dynamic;
}

// Runs one step. Sync comes first so that Bullet starts from the scene's current placements, and
// events come last because their handlers may change colliders.
void PhysicsWorld::Step(float dt) {
    Sync();
    // With zero substeps allowed, Bullet advances once by exactly dt instead of dividing the time
    // into fixed steps.
    m_World->stepSimulation(dt, 0, dt);
    // Raised after the simulation so that later moves carry a higher number than any pair settled
    // in it. A pair settled in step 7 stores 7; an object moved afterwards gets 8, and 8 > 7 has
    // the pair collided again.
    ++m_StepCount;
    WriteBackBodies();
    FindTouchingPairs();
    DeliverTriggerEvents();
}

// Neither simulated nor the capsule: it moves only where code puts it.
bool PhysicsWorld::Resting(const ColliderEntry& e) const {
    return !e.Dynamic && e.Kind != EBodyKind::Controller;
}

PhysicsWorld::ContactCopy::ContactCopy(const btManifoldPoint& p)
    : LocalA(p.m_localPointA), LocalB(p.m_localPointB), WorldA(p.m_positionWorldOnA), WorldB(p.m_positionWorldOnB),
      Normal(p.m_normalWorldOnB), Distance(p.m_distance1), PartA(p.m_partId0), PartB(p.m_partId1), IndexA(p.m_index0),
      IndexB(p.m_index1) {}

bool PhysicsWorld::ContactCopy::operator==(const ContactCopy& o) const {
    return LocalA == o.LocalA && LocalB == o.LocalB && WorldA == o.WorldA && WorldB == o.WorldB && Normal == o.Normal &&
           Distance == o.Distance && PartA == o.PartA && PartB == o.PartB && IndexA == o.IndexA && IndexB == o.IndexB;
}

// Copies the pair's contacts into the shared buffers for SameContacts to compare with. It returns
// false, with nothing copied, if there are more than SETTLE_MANIFOLDS manifolds; such a pair never
// settles.
bool PhysicsWorld::CopyContacts(btCollisionAlgorithm& algorithm, int& manifolds) {
    m_PairManifolds.resize(0);
    algorithm.getAllContactManifolds(m_PairManifolds);
    manifolds = m_PairManifolds.size();
    int contacts = 0;
    if (manifolds > SETTLE_MANIFOLDS) return false;
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *m_PairManifolds[m];
        m_SettleCounts[m] = manifold.getNumContacts();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            m_Settle[contacts++] = ContactCopy(manifold.getContactPoint(p));
        }
    }
    return true;
}

// Must follow CopyContacts for the same pair, with only the collision run between them, as both
// use the same buffers. The comparison is exact, without tolerance, and depends on the order of
// manifolds and points.
bool PhysicsWorld::SameContacts(btCollisionAlgorithm& algorithm, int manifolds) {
    m_PairManifolds.resize(0);
    algorithm.getAllContactManifolds(m_PairManifolds);
    if (m_PairManifolds.size() != manifolds) return false;
    int at = 0;
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *m_PairManifolds[m];
        // The count per manifold is compared, not just the total: 3 + 1 contacts and 2 + 2 are
        // both four but not the same.
        if (manifold.getNumContacts() != m_SettleCounts[m]) return false;
        for (int p = 0; p < manifold.getNumContacts(); ++p, ++at) {
            if (!(ContactCopy(manifold.getContactPoint(p)) == m_Settle[at])) return false;
        }
    }
    return true;
}

// A pair of things that only move where code puts them (a trigger on a resting object and the counter under it)
// finds the same contacts step after step. Once a step left its contacts exactly as they were, the pair is done
// until one of the two is put somewhere again; its contacts stay, so its trigger stays touched.
void PhysicsWorld::CollidePair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const ColliderEntry& ea = EntryAt(a);
    const ColliderEntry& eb = EntryAt(b);
    // The pair's spare integer, zero when Bullet makes the pair: the step whose contacts found it settled, else 0.
    int& settled = pair.m_internalTmpValue;
    // A new pair has no algorithm until the default callback makes one, so it can settle in its
    // second step at the earliest. Pairs with a simulated body or a controller are collided in the
    // normal way each time.
    if (!pair.m_algorithm || !Resting(ea) || !Resting(eb)) {
        settled = 0;
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (settled != 0 && ea.MovedStep <= uint32_t(settled) && eb.MovedStep <= uint32_t(settled)) return;
    int manifolds = 0;
    bool comparable = CopyContacts(*pair.m_algorithm, manifolds);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    // The algorithm is tested again because the callback ran in between. In the very first step
    // the count is 0, which reads as not settled, so the pair is merely checked once more.
    settled = comparable && pair.m_algorithm && SameContacts(*pair.m_algorithm, manifolds) ? int(m_StepCount) : 0;
}

void PhysicsWorld::FindTouchingPairs() {
    // The last result becomes the one to compare with, already without the pairs of colliders
    // freed since then.
    m_Previous.swap(m_Touching);
    m_Touching.clear();
    for (int i = 0; i < m_Dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        const ColliderEntry& a = EntryAt(manifold->getBody0());
        const ColliderEntry& b = EntryAt(manifold->getBody1());
        if (!(a.Trigger || b.Trigger) || !(a.SetsOffTriggers || b.SetsOffTriggers)) continue;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
            // Bullet can keep contact points for shapes that are close but still apart, so having
            // a manifold does not yet mean touching.
            touching = manifold->getContactPoint(p).getDistance() <= TOUCH_DISTANCE;
        }
        if (!touching) continue;
        TouchingPair pair{a.Collider->m_Serial, b.Collider->m_Serial, a.Collider->m_Slot, b.Collider->m_Slot};
        // The lower serial goes first and the slots move along with it, so serials (9, 4) and (4,
        // 9) are the same pair whichever way Bullet orders the bodies.
        if (pair.SerialB < pair.SerialA) {
            std::swap(pair.SerialA, pair.SerialB);
            std::swap(pair.SlotA, pair.SlotB);
        }
        m_Touching.push_back(pair);
    }
    // One pair can have several manifolds, so duplicates are removed. The sorted order is also
    // what DeliverTriggerEvents relies on.
    std::sort(m_Touching.begin(), m_Touching.end());
    m_Touching.erase(std::unique(m_Touching.begin(), m_Touching.end()), m_Touching.end());
}

// Walks the two sorted lists side by side. With A and B before and B and C now, A gets Exit, B
// gets Stay and C gets Enter. The events are all collected before the first handler runs, since
// handlers may change m_Touching.
void PhysicsWorld::DeliverTriggerEvents() {
    m_Events.clear();
    auto event = [this](const TouchingPair& p, ETriggerEvent type) {
        m_Events.push_back(TriggerEvent{p.SlotA, p.SlotB, m_Entries[size_t(p.SlotA)].Generation,
                                        m_Entries[size_t(p.SlotB)].Generation, type});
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
        return e.Generation == generation && e.Collider != nullptr;
    };
    for (size_t k = 0; k < m_Events.size(); ++k) {
        TriggerEvent ev = m_Events[k];
        if (!alive(ev.SlotA, ev.GenerationA) || !alive(ev.SlotB, ev.GenerationB)) continue;
        Send(*m_Entries[size_t(ev.SlotA)].Collider, *m_Entries[size_t(ev.SlotB)].Collider, ev.Type);
        // The first callback may already have removed either collider, so both are checked again
        // before the other side hears of it.
        if (!alive(ev.SlotA, ev.GenerationA) || !alive(ev.SlotB, ev.GenerationB)) continue;
        Send(*m_Entries[size_t(ev.SlotB)].Collider, *m_Entries[size_t(ev.SlotA)].Collider, ev.Type);
    }
}

void PhysicsWorld::Send(Collider& self, Collider& other, ETriggerEvent type) {
    // Every component of the collider's object hears it, enabled or not (so that a contact can enable one), and
    // so does the object of the rigid body it belongs to.
    SceneObject* targets[2] = {self.GetObject(), nullptr};
    const ColliderEntry& e = m_Entries[size_t(self.m_Slot)];
    if (e.Body && e.Body->GetObject() != targets[0]) targets[1] = e.Body->GetObject();
    for (SceneObject* object : targets) {
        if (!object) continue;
        // The count and the active state are read anew each time round, so components added by a
        // handler are reached and an object switched off by one hears no more.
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
// The smaller serial goes into the high half, so the order of the arguments does not matter:
// serials 7 and 3 give the same key as 3 and 7.
uint64_t PairKey(const Collider& a, const Collider& b) {
    uint32_t x = a.Serial(), y = b.Serial();
    if (y < x) std::swap(x, y);
    return (uint64_t(x) << 32) | y;
}
} // namespace

void PhysicsWorld::SetIgnore(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Both calls tell whether the set changed; repeating the current setting ends here and costs
    // no refresh.
    bool changed = ignore ? m_Ignored.insert(PairKey(a, b)).second : m_Ignored.erase(PairKey(a, b)) > 0;
    if (!changed) return;
    // What a capsule stands on may just have become passable to it, or solid again, so none may
    // stay marked as still.
    while (!m_StillSlots.empty())
        ForgetStill(m_StillSlots.back());
    // New proxies make the broadphase ask about their pairs again.
    RefreshPairs(a);
    RefreshPairs(b);
}

bool PhysicsWorld::Ignoring(const Collider& a, const Collider& b) const {
    return !m_Ignored.empty() && m_Ignored.count(PairKey(a, b)) > 0;
}

void PhysicsWorld::RefreshPairs(const Collider& collider) {
    // A collider without a slot has no proxy; its pairs are asked about when it is registered.
    if (const ColliderEntry* e = EntryOf(collider)) m_World->refreshBroadphaseProxy(e->Object.get());
}

// ---- Gravity and debug lines ------------------------------------------------------------------------------------

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(m_World->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_World->setGravity(ToBt(gravity));
    // Bullet's own setGravity passes the new value on only to bodies that are awake. This loop
    // gives it to the sleepers as well and wakes them, so that they begin to fall the new way.
    // Bodies that opted out of world gravity keep theirs.
    for (ColliderEntry& e : m_Entries) {
        btRigidBody* body = btRigidBody::upcast(e.Object.get());
        if (body && e.Dynamic && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            body->setGravity(ToBt(gravity));
            body->activate(true);
        }
    }
}

void PhysicsWorld::DrawDebug() {
    const btVector3 solid(0.55f, 0.8f, 0.55f), trigger(1.0f, 0.85f, 0.2f), moving(1.0f, 0.5f, 0.15f),
        capsule(0.3f, 0.85f, 1.0f);
    for (const ColliderEntry& e : m_Entries) {
        if (!e.Collider) continue;
        // Being a trigger is tested first, so a trigger on a moving body shows the trigger colour.
        // Kinematic bodies and followers share the moving colour with simulated ones.
        const btVector3& color = e.Trigger                         ? trigger
                                 : e.Kind == EBodyKind::Controller ? capsule
                                 : e.Kind == EBodyKind::Static     ? solid
                                                                   : moving;
        m_World->debugDrawObject(e.Object->getWorldTransform(), e.Object->getCollisionShape(), color);
    }
}

} // namespace engine
