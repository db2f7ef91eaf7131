#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/ShapeGeometry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float PENETRATION_SLOP = 1e-4f; // m: the capsule tolerates overlaps this shallow
constexpr float GRAZING = 0.05f;          // cosine: the capsule passes surfaces it meets at less than 3 degrees
} // namespace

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

} // namespace engine
