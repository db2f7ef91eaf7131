/*
 * Gives the character controller its collision tests: sweeping the capsule along a move, finding
 * the push that frees it from an overlap, and probing for ground. Blocks is the filter behind all
 * three, so they agree on what counts as an obstacle. The capsule stays upright, with an identity
 * rotation in each placement. ControllerPushOut moves the capsule's collision object to the center
 * it tests, and PlaceController sets that object, its boxes and its mirror record together.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/ShapeGeometry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float PENETRATION_SLOP = 1e-4f; // m: the capsule tolerates overlaps this shallow
// Compared with the dot product of surface normal and move direction, which is -1 head-on and 0
// when sliding along. A value of -0.02 lets the capsule pass, -0.5 stops it.
constexpr float GRAZING = 0.05f;          // cosine: the capsule passes surfaces it meets at less than 3 degrees
} // namespace

bool PhysicsWorld::Blocks(const ColliderEntry& controller, const btCollisionObject* object) const {
    const ColliderEntry& other = EntryAt(object);
    if (!other.Collider || &other == &controller || other.Trigger) return false;
    // Colliders parented below the character, such as a carried item, move along with it and would
    // otherwise block each step it takes.
    if (other.Collider->GetObject()->IsDescendantOf(controller.Collider->GetObject())) return false;
    return !Ignoring(*controller.Collider, *other.Collider);
}

PhysicsWorld::Sweep PhysicsWorld::SweepController(const CharacterController& controller, const Vector3& from,
                                                  const Vector3& to) {
    Sweep result;
    const ColliderEntry* e = EntryOf(controller);
    if (!e) return result;
    struct Sweeps : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* World;
        const ColliderEntry* Self;
        btVector3 Dir;
        Sweep* Result;
        // Takes the place of Bullet's own group and mask test, and rules objects out before the
        // costly convex cast.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return World->Blocks(*Self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = NormalToWorld(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
            // Surfaces the capsule leaves or slides along (touching ones report a normal a little off) do not stop it.
            if (n.dot(Dir) > -GRAZING) return m_closestHitFraction;
            // Lowering the closest fraction makes Bullet skip anything farther, so the last hit
            // recorded is the nearest. A grazing surface leaves the fraction as it was and cannot
            // hide a real obstacle behind it.
            m_closestHitFraction = r.m_hitFraction;
            Result->Hit = true;
            Result->Fraction = r.m_hitFraction;
            // Despite its name, this point is in world space for a convex sweep, so it needs no
            // transform.
            Result->Point = FromBt(r.m_hitPointLocal);
            Result->Normal = Math::Normalize(FromBt(n));
            Result->Collider = World->EntryAt(r.m_hitCollisionObject).Collider;
            return r.m_hitFraction;
        }
    };
    Sweeps sweeps;
    sweeps.World = this;
    sweeps.Self = e;
    sweeps.Dir = ToBt(Math::Normalize(to - from));
    sweeps.Result = &result;
    const auto* shape = static_cast<const btConvexShape*>(e->Shape.get());
    m_World->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                             btTransform(btQuaternion::getIdentity(), ToBt(to)), sweeps);
    return result;
}

// Returns the move that undoes the single deepest overlap. A capsule wedged between two walls can
// therefore need more than one call.
Vector3 PhysicsWorld::ControllerPushOut(const CharacterController& controller, const Vector3& center) {
    const ColliderEntry* e = EntryOf(controller);
    if (!e) return Math::ZERO;
    struct Deepest : OverlapVisitor {
        PhysicsWorld* World;
        const ColliderEntry* Self;
        // Depths are negative in an overlap. Starting at minus the slop leaves a contact of
        // -0.00005 alone, while one of -0.02 is taken.
        float Depth = -PENETRATION_SLOP;
        btVector3 Normal{0, 0, 0};
        void Visit(const btCollisionObject* o) override {
            if (!World->Blocks(*Self, o)) return;
            float d;
            btVector3 n;
            if (World->Contact(*Self->Object, *o, d, n) && d < Depth) {
                Depth = d;
                Normal = n;
            }
        }
    };
    btCollisionObject& object = *e->Object;
    // Contact and the box below both read the object's transform, so it has to be at the tested
    // center first.
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    btVector3 min, max;
    e->Shape->getAabb(object.getWorldTransform(), min, max);
    Deepest deepest;
    deepest.World = this;
    deepest.Self = e;
    btVector3 margin(BOX_MARGIN, BOX_MARGIN, BOX_MARGIN);
    VisitBox(min - margin, max + margin, deepest);
    // A depth of -0.02 with an upward normal gives a push of 0.02 m up. With no contact the normal
    // is still zero, and so is the push.
    return FromBt(deepest.Normal * -deepest.Depth);
}

bool PhysicsWorld::ControllerGround(const CharacterController& controller, const Vector3& from, float length,
                                    Vector3& normal) {
    const ColliderEntry* e = EntryOf(controller);
    // The negated comparison turns away a NaN length as well as zero and negative ones.
    if (!e || !(length > 0.0f)) return false;
    float distance;
    btVector3 n;
    // Passing the controller's entry switches the filter to Blocks, so the zero mask and the
    // trigger flag are not consulted.
    if (!NearestRayHit(ToBt(from), btVector3(0, -1, 0), length, 0, false, e, distance, n)) return false;
    normal = Math::Normalize(FromBt(n));
    return true;
}

void PhysicsWorld::PlaceController(const CharacterController& controller, const Vector3& center) {
    if (controller.m_Slot < 0) return;
    ColliderEntry& e = m_Entries[size_t(controller.m_Slot)];
    e.Object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PlaceBox(e);
    // The broadphase keeps its own copy of the box; without this, queries would go on finding the
    // capsule at its old place.
    m_World->updateSingleAabb(e.Object.get());
    // Entries and mirrors share the slot index. The mirror notes which transform version this
    // placement belongs to.
    m_Mirrors[size_t(controller.m_Slot)].Version = controller.GetObject()->GetTransform().Version();
}

} // namespace engine
