#pragma once
// Vectors, rotations and colours of the game world, with zero-safe helpers: no NaN may ever reach a transform.
// Y is up, +Z forward, +X right; angles in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// A half-line from `origin` along `direction` (unit length, or zero for no direction).
struct Ray {
    Vector3 Origin{0.0f};
    Vector3 Direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

namespace Math {
constexpr float EPSILON = 1e-6f;
constexpr float DEG2RAD = 0.017453292519943295f;
constexpr float RAD2DEG = 57.29577951308232f;

inline const Vector3 ZERO{0.0f, 0.0f, 0.0f};
inline const Vector3 UP{0.0f, 1.0f, 0.0f};
inline const Vector3 FORWARD{0.0f, 0.0f, 1.0f};
inline const Vector3 RIGHT{1.0f, 0.0f, 0.0f};
inline const Quaternion IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);        // t clamped to [0, 1]
float InverseLerp(float a, float b, float v); // 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target); // shortest signed difference in degrees, in (-180, 180]
bool Approximately(float a, float b);

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalize(const Vector3& v); // a (near-)zero vector gives zero
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to); // degrees in [0, 180]; 0 when either is zero
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

Quaternion Euler(const Vector3& degrees); // applied z, then x, then y
Quaternion Euler(float x, float y, float z);
Vector3 EulerAngles(const Quaternion& q); // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation that looks along forward with the given up; a zero forward gives `fallback`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = UP, const Quaternion& fallback = IDENTITY);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t); // t clamped
float Angle(const Quaternion& a, const Quaternion& b);               // degrees
Quaternion Inverse(const Quaternion& q);
Vector3 Rotate(const Quaternion& q, const Vector3& v);
bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);
} // namespace Math

} // namespace engine
