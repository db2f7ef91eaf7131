#pragma once
// A viewpoint the level is seen through: the player's eyes, the start view, a second camera for the hands.
// The main camera is the first enabled camera on an active object tagged "MainCamera". Projections use the
// screen's size in pixels (the engine's screen size, also headless), so the HUD can place marks over the world.
#include <span>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentSet.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class ECameraClear {
    Color,     // the background colour and depth
    DepthOnly, // keeps what earlier cameras drew (hands over the level)
    Nothing
};

inline std::span<const EnumEntry> EnumTable(ECameraClear) {
    static const EnumEntry table[] = {{"Color", int(ECameraClear::Color)},
                                      {"DepthOnly", int(ECameraClear::DepthOnly)},
                                      {"Nothing", int(ECameraClear::Nothing)}};
    return table;
}

class Camera : public Component {
public:
    static constexpr float MIN_FOV = 1.0f;   // degrees
    static constexpr float MAX_FOV = 179.0f; // degrees: 180 would make a degenerate projection
    static constexpr float MIN_NEAR = 0.01f; // m

    // The first enabled camera on an active object tagged "MainCamera"; none when there is no such camera.
    static Camera* Main();
    // Every enabled camera (the renderer draws them by depth).
    static ComponentSet<Camera>& Enabled();

    // Vertical field of view in degrees, always within 1..179 (a non-number is ignored).
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return m_Near; }
    float FarClip() const { return m_Far; }
    void SetClipPlanes(float nearClip, float farClip); // near >= 0.01 m, far beyond near
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(const Color& c) { m_Background = c; }
    ECameraClear ClearFlags() const { return m_Clear; }
    void SetClearFlags(ECameraClear clear) { m_Clear = clear; }
    uint32_t CullingMask() const { return m_CullingMask; } // layers this camera sees
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    float Depth() const { return m_Depth; } // higher draws later
    void SetDepth(float depth) { m_Depth = depth; }

    // The screen in pixels (the engine's drawable size).
    static int PixelWidth();
    static int PixelHeight();
    float Aspect() const;

    // Pixels from the bottom-left corner (y up) and, in z, metres in front of the camera along its view.
    // A point behind the camera gets a negative z and x, y mirrored through the screen centre (as the
    // perspective division gives them).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // 0..1 across the screen from the bottom-left, z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at screen pixel (x, y) and z metres in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through screen pixel (x, y), into the scene.
    Ray ScreenPointToRay(const Vector2& screen) const;

    glm::mat4 ViewMatrix() const;       // world to view space (x right, y up, z forward)
    glm::mat4 ProjectionMatrix() const; // view to GL clip space
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float m_FieldOfView = 60.0f; // degrees
    float m_Near = 0.1f;         // m
    float m_Far = 200.0f;        // m
    Color m_Background{0.53f, 0.66f, 0.80f, 1.0f};
    ECameraClear m_Clear = ECameraClear::Color;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    int m_Slot = -1;
};

} // namespace engine
