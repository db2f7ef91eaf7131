/*
 * Scalar, vector and rotation helpers that meet degenerate input, such as a zero-length vector,
 * with a defined result instead of a division by zero. Lengths, distances and angles between
 * vectors rest on SqrMagnitude. Normalize returns exactly ZERO for a vector too short to have a
 * direction, and AngleAxis and LookRotation test for that value. Angles come in and go out in
 * degrees and are radians only around the trigonometric calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Math::Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Math::Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Math::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Math::InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot: from 9 towards 10 by at most 3 gives 10, not
    // 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Math::DeltaAngle(float current, float target) {
    // From 350 to 10 the remainder is -340, which the next step turns into 20.
    float d = std::fmod(target - current, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

bool Math::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, with a floor of 8e-6 so that values
    // around zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

float Math::Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}
float Math::SqrMagnitude(const Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

Vector3 Math::Normalize(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : ZERO;
}

float Math::Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
float Math::Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Math::Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

float Math::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
    return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

float Math::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // The cross product points along the axis for a positive turn: FORWARD to RIGHT about UP is
    // +90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Math::ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sqr = SqrMagnitude(normal);
    // The normal need not have unit length, as dividing by its squared length makes up for it; a
    // near-zero one defines no plane.
    if (sqr < EPSILON) return v;
    return v - normal * (Dot(v, normal) / sqr);
}

Vector3 Math::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float dist = Magnitude(d);
    // The second test still guards the division below when maxDistance is negative and the points
    // coincide.
    if (dist <= maxDistance || dist < EPSILON) return target;
    return current + d / dist * maxDistance;
}

Vector3 Math::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 Math::ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength && m > EPSILON ? v * (maxLength / m) : v;
}

Quaternion Math::Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

Quaternion Math::Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * DEG2RAD, RIGHT);
    Quaternion qy = glm::angleAxis(degrees.y * DEG2RAD, UP);
    Quaternion qz = glm::angleAxis(degrees.z * DEG2RAD, FORWARD);
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 Math::EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row].
    float sx = -m[2][1];
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Close to x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
    // so z is set to 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vector3(Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG));
}

Quaternion Math::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalize(axis);
    if (n == ZERO) return IDENTITY;
    return glm::angleAxis(degrees * DEG2RAD, n);
}

Quaternion Math::LookRotation(const Vector3& forward, const Vector3& up, const Quaternion& fallback) {
    Vector3 f = Normalize(forward);
    if (f == ZERO) return fallback;
    // Only the part of up at right angles to forward matters, so the two need not be
    // perpendicular; parallel ones give zero here.
    Vector3 r = Normalize(Cross(up, f));
    if (r == ZERO) {
        // Looking straight up or down: pick any right that is perpendicular.
        r = Normalize(Cross(std::fabs(f.y) > 0.9f ? FORWARD : UP, f));
        if (r == ZERO) return fallback;
    }
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Math::Angle(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Angles below about 0.16 degrees read as 0, which makes RotateTowards finish on its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * RAD2DEG;
}

Quaternion Math::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion Math::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    Quaternion b = glm::dot(from, to) < 0.0f ? -to : to;
    // With 90 degrees to go and a limit of 30, t is one third; the cap at 1 prevents overshoot.
    return Slerp(from, b, std::min(1.0f, maxDegrees / angle));
}

Quaternion Math::Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
Vector3 Math::Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

bool Math::IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Math::IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace engine
