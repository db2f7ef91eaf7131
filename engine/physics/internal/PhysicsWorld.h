#pragma once
// The Bullet side of the physics service: one collision object per registered collider (a rigid body for the
// collider a Rigidbody moves), the mirror of their placements, the fixed step, trigger pairs derived from contact
// manifolds step by step (PhysicsWorld.cpp), the queries (PhysicsQueries.cpp), and the sweeps the character
// capsule moves by (ControllerSweep.cpp).
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Rigidbody;
class SceneObject;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

enum class EBodyKind {
    Static,     // no rigid body: stays where its object is put
    Follower,   // moves with a rigid body on its object or above it, without being simulated itself
    Controller, // the character capsule
    Body        // the collider a rigid body moves
};

struct ColliderEntry {
    engine::Collider* Collider = nullptr; // none while the slot is free
    uint32_t Generation = 0;              // grows each time the slot is freed
    EBodyKind Kind = EBodyKind::Static;
    Rigidbody* Body = nullptr;    // the body that moves it (Body, Follower)
    bool Dynamic = false;         // a simulated (not kinematic) body
    bool SetsOffTriggers = false; // a capsule, or a collider with a rigid body
    bool Trigger = false;
    uint32_t MovedStep = 0; // the step whose contacts first see where it was last put or made
    Vector3 Scale{1.0f};    // the object's scale the shape was made for

    btVector3 BoxMin{0, 0, 0}, BoxMax{0, 0, 0};     // its bounds where Bullet has it now (what queries meet)
    bool KeepsStill = false;                        // a capsule standing still (KeepStill)
    btVector3 StillMin{0, 0, 0}, StillMax{0, 0, 0}; // the space the sweeps of its still move looked at

    std::vector<float> MeshVertices;
    std::vector<int> MeshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> MeshArray;
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCompoundShape> Compound; // a body's shape moved by the collider's centre
    std::unique_ptr<btCollisionObject> Object;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Makes the collider again from its current shape and settings, keeping its trigger contacts.
    void Rebuild(Collider& collider);
    // Rebuilds every registered collider on the object and below it (a rigid body came or went).
    void RebuildBelow(SceneObject& object);
    // Drops everything the world holds of a collider that goes away for good (its object, ignored pairs).
    void Forget(Collider& collider);
    // Drops every reference to a rigid body that goes away for good.
    void Forget(const Rigidbody& body);

    const ColliderEntry* EntryOf(const Collider& collider) const;
    btRigidBody* BodyOf(const Rigidbody& body) const;

    void Sync();
    void Step(float dt);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                 bool triggers);
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hits, int capacity,
                   uint32_t mask, bool triggers);
    int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                      RaycastHit* hits, int capacity, uint32_t mask, bool triggers);
    int OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, uint32_t mask,
                      bool triggers);

    void SetIgnore(Collider& a, Collider& b, bool ignore);
    bool Ignoring(const Collider& a, const Collider& b) const;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    void DrawDebug();

    // The character capsule moves by these. Positions are the capsule's centre.
    struct Sweep {
        bool Hit = false;
        float Fraction = 1.0f; // of the way from `from` to `to`
        Vector3 Point{0.0f};
        Vector3 Normal{0.0f};
        engine::Collider* Collider = nullptr;
    };
    Sweep SweepController(const CharacterController& controller, const Vector3& from, const Vector3& to);
    // The way out of the deepest overlap with something the capsule collides with at `center` (zero when free).
    Vector3 ControllerPushOut(const CharacterController& controller, const Vector3& center);
    // The surface normal straight below, within `length`; false when nothing is there.
    bool ControllerGround(const CharacterController& controller, const Vector3& from, float length, Vector3& normal);
    void PlaceController(const CharacterController& controller, const Vector3& center);
    // A capsule whose move left it standing where it stood would make that move again just the same while nothing
    // solid comes, goes or moves where its sweeps looked (its bounds grown by `reach`, m): it asks StillKept
    // before sweeping again.
    void KeepStill(const CharacterController& controller, float reach);
    void ForgetStill(const CharacterController& controller);
    bool StillKept(const CharacterController& controller) const;

    // The broadphase asks this about each new pair of overlapping boxes.
    bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const;
    // The dispatcher asks this to update the contacts of each pair of overlapping boxes every step.
    void CollidePair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    const ColliderEntry& EntryAt(const btCollisionObject* object) const { return m_Entries[object->getUserIndex()]; }
    // Whether a query with this layer mask and trigger choice sees the object.
    bool Accepts(const btCollisionObject* object, uint32_t mask, bool triggers) const;
    // Whether the object stops the capsule.
    bool Blocks(const ColliderEntry& controller, const btCollisionObject* object) const;

private:
    struct TouchingPair {
        uint32_t SerialA, SerialB; // serialA < serialB
        int SlotA, SlotB;
        bool operator<(const TouchingPair& o) const {
            return SerialA != o.SerialA ? SerialA < o.SerialA : SerialB < o.SerialB;
        }
        bool operator==(const TouchingPair& o) const { return SerialA == o.SerialA && SerialB == o.SerialB; }
    };
    // One contact as the next step's narrowphase reads it back: what tells a pair that settled from one that moved.
    struct ContactCopy {
        btVector3 LocalA, LocalB, WorldA, WorldB, Normal;
        float Distance = 0.0f; // m, negative when overlapping
        int PartA = 0, PartB = 0, IndexA = 0, IndexB = 0;
        ContactCopy() = default;
        explicit ContactCopy(const btManifoldPoint& point);
        bool operator==(const ContactCopy& o) const;
    };
    static constexpr int SETTLE_MANIFOLDS = 8; // manifolds of one pair compared to see it settle; more never do
    enum class ETriggerEvent { Enter, Stay, Exit };
    struct TriggerEvent {
        int SlotA, SlotB;
        uint32_t GenerationA, GenerationB;
        ETriggerEvent Type;
    };
    // Walks the broadphase trees for the objects whose boxes meet a volume.
    class OverlapVisitor : public btDbvt::ICollide {
    public:
        virtual void Visit(const btCollisionObject* object) = 0;
        void Process(const btDbvtNode* leaf) override {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            Visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    };
    static constexpr float TOUCH_DISTANCE = 0.0f; // m: contacts this close or closer touch (triggers, overlaps)
    static constexpr float BOX_MARGIN = 1e-3f;    // m: broadphase boxes of probes grow by this

    bool Build(ColliderEntry& entry);
    bool MakeShape(ColliderEntry& entry, const ColliderShape& shape, const Vector3& scale);
    void Destroy(ColliderEntry& entry);
    void Free(int slot);
    btTransform WorldTransformOf(const ColliderEntry& entry) const;
    void Follow(int slot);
    void WriteBackBodies();
    bool Resting(const ColliderEntry& entry) const;
    // Copies a pair's contacts into m_Settle (false when it has too many manifolds to compare), and compares them
    // with that copy.
    bool CopyContacts(btCollisionAlgorithm& algorithm, int& manifolds);
    bool SameContacts(btCollisionAlgorithm& algorithm, int manifolds);
    void FindTouchingPairs();
    void DeliverTriggerEvents();
    void Send(Collider& self, Collider& other, ETriggerEvent type);
    void RefreshPairs(const Collider& collider);
    // Something solid to the capsules came, went or moved within these bounds: the still moves near it are over.
    void Disturb(const ColliderEntry& mover, const btVector3& min, const btVector3& max);
    void ForgetStill(int slot);
    // Takes the entry's new bounds where Bullet has it now, disturbing what stood near the old and the new ones.
    void PlaceBox(ColliderEntry& entry);
    Collider* DriverFor(const Rigidbody& body) const;

    // Whether the query probe sphere, as it is set up, touches an object (exactly where the shape allows), and
    // where its sweep meets one by Bullet's own test (for shapes the exact sweep leaves out).
    bool Touches(const btCollisionObject& object);
    int SweepProbe(const btCollisionObject& object, const btVector3& from, const btVector3& dir, float length,
                   float& distance, btVector3& normal, btVector3& point);
    const btCollisionObject* NearestRayHit(const btVector3& from, const btVector3& dir, float length, uint32_t mask,
                                           bool triggers, const ColliderEntry* controller, float& distance,
                                           btVector3& normal);
    // Calls visitor.Visit(object) for every collision object whose bounds meet the box.
    void VisitBox(const btVector3& min, const btVector3& max, OverlapVisitor& visitor);
    // The deepest contact between the probe and another object: depth (negative when overlapping) and the normal
    // pointing towards the probe; false when they are apart.
    bool Contact(const btCollisionObject& probe, const btCollisionObject& other, float& depth, btVector3& normal);

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btOverlapFilterCallback> m_PairFilter;
    std::unique_ptr<btIDebugDraw> m_DebugDraw;

    std::vector<ColliderEntry> m_Entries;
    // By slot, apart from the entries: the sync after every move looks at all of them.
    struct Mirror {
        const Transform* Placement = nullptr; // the collider's object's; none while the slot is free
        uint32_t Version = 0;                 // of that transform, mirrored last
    };
    std::vector<Mirror> m_Mirrors;
    std::vector<int> m_FreeSlots;
    uint32_t m_SyncedVersion = 0; // the global transform version of the last sync

    std::unordered_set<uint64_t> m_Ignored; // pairs of collider serials, smaller one high
    std::vector<TouchingPair> m_Touching, m_Previous;
    std::vector<TriggerEvent> m_Events;
    uint32_t m_StepCount = 1; // the step whose contacts are found next; moves from now on are seen there

    std::vector<int> m_StillSlots; // capsules keeping a still move
    std::vector<int> m_BodySlots;  // the simulated bodies, by slot: the order they are written back in

    btManifoldArray m_PairManifolds;
    ContactCopy m_Settle[SETTLE_MANIFOLDS * MANIFOLD_CACHE_SIZE];
    int m_SettleCounts[SETTLE_MANIFOLDS];

    // Probes for the queries, made once.
    btSphereShape m_ProbeSphere{1.0f};
    btCollisionObject m_Probe;
    btNodeStack m_Stack;
};

} // namespace engine
