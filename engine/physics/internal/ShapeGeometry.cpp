/*
 * Tests rays, sphere overlaps and sphere sweeps against one Bullet shape, using direct formulas
 * except for rays on triangle meshes, which go through Bullet's own walk. The query is carried
 * into the shape's space, solved for the shape's type, and its normal and point are carried back
 * at the end. A sweep is treated as a ray of the sphere's centre against the shape grown by the
 * radius, so rays and sweeps share the capsule code. Directions must have unit length and
 * placements must not scale, or the local distances would not be world distances.
 */
#include "engine/physics/internal/ShapeGeometry.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Mesh triangles along a ray: the nearest, with its normal facing the ray.
struct MeshRay : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btVector3 Normal{0, 0, 0};
    bool Hit = false;
    // Bullet keeps the returned fraction as its new limit and reports only nearer triangles after
    // that, so the last report is the nearest and may simply overwrite the one before.
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        Normal = n;
        Hit = true;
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
        // The quadratic for an endless cylinder, scaled by baba to avoid normalising the axis.
        // With p0 (0,-1,0), p1 (0,1,0), r 0.5 and a ray from (3,0,0) along -x: a = 4, b = -12, c =
        // 35, h = 4, so side = (12 - 2) / 4 = 2.5.
        float bard = ba.dot(d), baoa = ba.dot(oa);
        float a = baba - bard * bard;
        float b = baba * d.dot(oa) - baoa * bard;
        float c = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
        float h = b * b - a * c;
        // a falls to zero when the ray runs along the axis; it can then enter only through an end
        // sphere, so the division is skipped.
        if (a > 1e-10f && h >= 0.0f) {
            float side = (-b - std::sqrt(h)) / a;
            float y = baoa + side * bard;
            if (side >= 0.0f && y > 0.0f && y < baba) best = side;
        }
    }
    // Both end spheres are tried even after a side hit. Each lies within the capsule, so from an
    // outside origin the smallest entry found is the capsule's own.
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
    // A segment of no length would divide by zero; its first end is the answer then, which makes a
    // capsule without height behave as a sphere.
    float k = len2 > 1e-10f ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * k;
}

// The axis of a capsule in its own space: the centres of its two end spheres.
void CapsuleSegment(const btCapsuleShape& capsule, btVector3& p0, btVector3& p1) {
    p0.setZero();
    p1.setZero();
    // Bullet's half height leaves out the radius, so these are sphere centres and not the
    // capsule's tips.
    p0[capsule.getUpAxis()] = -capsule.getHalfHeight();
    p1[capsule.getUpAxis()] = capsule.getHalfHeight();
}
} // namespace

// For results that may come in either space: a local normal is only rotated, since a direction
// must not take the object's position.
btVector3 NormalToWorld(const btCollisionObject* object, const btVector3& normal, bool inWorld) {
    return inWorld ? normal : object->getWorldTransform().getBasis() * normal;
}

// distance and normal are written only when the result is true.
bool RayShape(const btCollisionShape& shape, const btTransform& placement, const btVector3& from, const btVector3& dir,
              float maxDistance, float& distance, btVector3& normal) {
    // In the shape's own space; a ray that starts inside a shape does not hit it.
    btVector3 o = placement.invXform(from);
    // The transpose undoes the rotation only because the basis carries no scale.
    btVector3 d = placement.getBasis().transpose() * dir;
    float t = 0.0f;
    btVector3 n(0, 0, 0);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        // The ray is inside the box once it is within all three slabs: the latest entry against
        // the earliest exit. With half extents 1, origin (-3,0.5,0) and direction +x, the x slab
        // gives 2 and 4, so the hit is at 2 with normal -x.
        for (int i = 0; i < 3; ++i) {
            // Parallel to this slab: dividing would blow up, and the ray either stays between the
            // planes all along or never meets the box.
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
        // A negative entry means the origin is inside the box or the box is behind it.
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
        btVector3 p0, p1;
        CapsuleSegment(capsule, p0, p1);
        // The distance test has to come first, because RayCapsule expects an origin outside.
        if ((o - ClosestOnSegment(o, p0, p1)).length2() <= r * r || !RayCapsule(o, d, p0, p1, r, t)) return false;
        btVector3 p = o + d * t;
        n = (p - ClosestOnSegment(p, p0, p1)) / r;
        break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        // A body's shape moved by its collider's centre: one child.
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getNumChildShapes() == 0) return false;
        // Passes on the world ray, not the local one: the call converts it again with the child's
        // combined placement and finishes the outputs itself.
        return RayShape(*compound.getChildShape(0), placement * compound.getChildTransform(0), from, dir, maxDistance,
                        distance, normal);
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        auto& mesh = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape));
        // The mesh takes an end point and answers with a fraction of the way, so maxDistance must
        // be finite here.
        btVector3 to = o + d * maxDistance;
        MeshRay ray(o, to);
        mesh.performRaycast(&ray, o, to);
        if (!ray.Hit) return false;
        t = ray.m_hitFraction * maxDistance;
        n = ray.Normal.normalized();
        break;
    }
    default:
        // Other types count as a miss; the sphere functions below tell the two apart with -1.
        return false;
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = placement.getBasis() * n;
    return true;
}

// Returns 1 when touching, 0 when apart and -1 when the type has no formula here, so the result
// must not be read as a bool. Exact contact counts as touching.
int SphereTouches(const btCollisionShape& shape, const btTransform& placement, const btVector3& center, float radius) {
    btVector3 c = placement.invXform(center);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // The box point nearest the centre; a centre inside is its own nearest point and touches
        // at distance zero. For half extents 1, centre (2,2,0) and radius 1.5, it is (1,1,0), and
        // 2 <= 2.25 touches.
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
        btVector3 p0, p1;
        CapsuleSegment(capsule, p0, p1);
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

// Returns 1 with all outputs set, 0 for no hit and -1 for a type without a formula, leaving the
// outputs alone in both other cases. A sphere that already overlaps the shape at the start needs
// SphereTouches to be noticed.
int SweepSphere(const btCollisionShape& shape, const btTransform& placement, const btVector3& from,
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
        // This grown box has sharp edges while the true one is rounded by the radius, so entering
        // it is only a first guess.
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
        // Counts the axes on which the entry point lies beyond the original box: one is beside a
        // face, two beside an edge, three beside a corner.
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
            // Two outside leave one edge to test, three leave the three edges that meet at the
            // corner. Half extents 1, radius 0.5, origin (-3,1.4,0), direction +x: the grown box
            // is entered at 1.5, beside an edge, but the rounding is met at 1.7.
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
            // The centre cut through a sharp edge of the grown box without reaching the rounding.
            if (best == BT_LARGE_FLOAT) return 0;
            t = best;
        }
        btVector3 centre = o + d * t;
        // Clamping gives the touched point for faces, edges and corners alike, and the normal runs
        // from there to the centre.
        contact = btVector3(std::clamp(centre.x(), -h.x(), h.x()), std::clamp(centre.y(), -h.y(), h.y()),
                            std::clamp(centre.z(), -h.z(), h.z()));
        n = centre - contact;
        // With a radius of almost zero the centre lies on the contact itself, leaving no direction
        // to normalise.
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
        // The contact lies on the shape's own surface, not at the swept centre: radii 1 and 0.5
        // put the centre 1.5 out and the contact 1 out.
        contact = n * own;
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 p0, p1;
        CapsuleSegment(capsule, p0, p1);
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
    // A point needs the whole placement, where the normal took only its rotation.
    point = placement * contact;
    return 1;
}

} // namespace engine
