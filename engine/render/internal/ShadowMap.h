#pragma once
// The sun's depth picture: what the sun sees of the part of the level in front of the camera, so surfaces can
// tell whether something stands between them and the sun.
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

class ShadowMap {
public:
    ~ShadowMap();
    // (Re)makes the depth texture; false when the driver refuses it.
    bool Ensure(int size);
    void Release();
    // Fits the sun's view around a sphere (the slice of the camera's view that gets shadows), moving in whole
    // texels so that shadow edges do not crawl as the camera moves.
    void Fit(const Vector3& center, float radius, const Vector3& sunDirection);
    void BeginPass() const; // binds and clears the depth picture
    unsigned Texture() const { return m_Texture; }
    int Size() const { return m_Size; }
    const glm::mat4& ViewProjection() const { return m_ViewProj; }
    const glm::mat4& TextureMatrix() const { return m_TextureMatrix; } // world to shadow-map coordinates
    const Vector3& Center() const { return m_Center; }
    const Vector3& Direction() const { return m_Direction; }
    float Radius() const { return m_Radius; }
    float Reach() const { return m_Reach; } // m towards the sun from which casters still count

private:
    unsigned m_Fbo = 0, m_Texture = 0;
    int m_Size = 0;
    glm::mat4 m_ViewProj{1.0f}, m_TextureMatrix{1.0f};
    Vector3 m_Center{0.0f}, m_Direction{0.0f, -1.0f, 0.0f};
    float m_Radius = 1.0f, m_Reach = 50.0f;
};

} // namespace engine
