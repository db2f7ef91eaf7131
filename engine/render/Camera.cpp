/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between the world and the screen. Loaded fields go straight into the members, and OnAwake
 * then passes them through the setters that enforce the limits. The point conversions work out the
 * same left-handed view directly from the angle and aspect, so a change to the projection must be
 * made in them too.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(Camera);

namespace {
// Points exactly in the camera's plane would divide by zero; they count as a hair in front or behind.
constexpr float MIN_DEPTH = 1e-6f; // m
} // namespace

ComponentSet<Camera>& Camera::Enabled() {
    // Never destroyed: objects still alive when the program ends leave it during its exit.
    static ComponentSet<Camera>* set = new ComponentSet<Camera>();
    return *set;
}

// With several tagged cameras the first in the set wins; null when no enabled one has the tag.
Camera* Camera::Main() {
    ComponentSet<Camera>& set = Enabled();
    for (size_t i = 0; i < set.Size(); ++i) {
        Camera* c = set.At(i);
        if (c && c->GetObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::Fields(FieldVisitor& v) {
    Field(v, "FieldOfView", m_FieldOfView);
    Field(v, "Near", m_Near);
    Field(v, "Far", m_Far);
    Field(v, "Background", m_Background);
    Field(v, "Clear", m_Clear);
    Field(v, "Depth", m_Depth);
    std::vector<std::string> layers;
    Field(v, "CullingLayers", layers);
    if (!layers.empty()) {
        // A given list replaces the mask instead of adding to it, while an empty one leaves it
        // alone. Layer 3 sets bit 8.
        m_CullingMask = 0;
        for (const std::string& name : layers) {
            int layer = Layers::FromName(name);
            if (layer < 0) {
                Log::Error("Camera: unknown layer \"" + name + "\" in CullingLayers");
                continue;
            }
            m_CullingMask |= 1u << layer;
        }
    }
}

void Camera::OnAwake() {
    float fov = m_FieldOfView;
    // SetFieldOfView ignores NaN, so this puts 60 in place of a NaN from the data.
    m_FieldOfView = 60.0f;
    SetFieldOfView(fov);
    SetClipPlanes(m_Near, m_Far);
}

void Camera::OnEnable() {
    Enabled().Add(this, m_Slot);
}
void Camera::OnDisable() {
    Enabled().Remove(m_Slot);
}
void Camera::OnDestroy() {
    Enabled().Remove(m_Slot);
}

void Camera::SetFieldOfView(float degrees) {
    // fmax passes over NaN and would return MIN_FOV, jumping to the narrowest view.
    if (std::isnan(degrees)) return;
    m_FieldOfView = std::fmin(std::fmax(degrees, MIN_FOV), MAX_FOV);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    m_Near = std::isfinite(nearClip) ? std::fmax(nearClip, MIN_NEAR) : 0.1f;
    // Far must lie clearly beyond near, or the projection would divide by about zero: near 0.1
    // with far 0.1 gives 100.
    m_Far = std::isfinite(farClip) && farClip > m_Near * 1.001f ? farClip : m_Near * 1000.0f;
}

int Camera::PixelWidth() {
    return Screen::Width();
}
int Camera::PixelHeight() {
    return Screen::Height();
}

float Camera::Aspect() const {
    return float(PixelWidth()) / float(std::max(1, PixelHeight()));
}

// Built from rotation and position only, so the object's scale does not stretch the view.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::mat4 world = glm::mat4_cast(t.Rotation());
    world[3] = glm::vec4(t.Position(), 1.0f);
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(m_FieldOfView * Math::DEG2RAD, Aspect(), m_Near, m_Far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = Vector3(ViewMatrix() * glm::vec4(world, 1.0f));
    float depth = view.z;
    // Only the divisor is kept off zero; the returned z stays the true depth, negative behind the
    // camera. At 90 degrees f is 1, so a view point with y 1 and z 2 gives ndcY 0.5 and viewport y
    // 0.75.
    float w = std::fabs(depth) < MIN_DEPTH ? (depth < 0.0f ? -MIN_DEPTH : MIN_DEPTH) : depth;
    float f = 1.0f / std::tan(m_FieldOfView * Math::DEG2RAD * 0.5f);
    float ndcX = view.x * f / Aspect() / w;
    float ndcY = view.y * f / w;
    return Vector3(ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, depth);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * float(PixelWidth()), v.y * float(PixelHeight()), v.z);
}

// Undoes WorldToScreenPoint. screen.z is depth along the camera's forward axis, not distance: at
// 90 degrees and 720 px, y 540 at depth 2 gives ndcY 0.5 and view y 1.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float f = std::tan(m_FieldOfView * Math::DEG2RAD * 0.5f);
    float ndcX = screen.x / float(std::max(1, PixelWidth())) * 2.0f - 1.0f;
    float ndcY = screen.y / float(std::max(1, PixelHeight())) * 2.0f - 1.0f;
    Vector3 view(ndcX * f * Aspect() * screen.z, ndcY * f * screen.z, screen.z);
    const Transform& t = GetTransform();
    return t.Position() + Math::Rotate(t.Rotation(), view);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Two points under the same pixel, 1 m apart in depth, give the direction.
    Vector3 onNear = ScreenToWorldPoint(Vector3(screen, m_Near));
    Vector3 farther = ScreenToWorldPoint(Vector3(screen, m_Near + 1.0f));
    return Ray{onNear, Math::Normalize(farther - onNear)};
}

} // namespace engine
