/*
 * Owns a depth texture with its framebuffer and works out the matrices that look at the level from
 * the sun. Ensure comes first, since Fit takes its texel size from the size stored there;
 * BeginPass then binds the target for the casters' draws, and TextureMatrix turns world positions
 * into lookups in the result.
 */
#include "engine/render/internal/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float REACH = 40.0f; // m behind the fitted sphere (towards the sun) that can still cast into it
} // namespace

ShadowMap::~ShadowMap() {
    Release();
}

void ShadowMap::Release() {
    if (m_Fbo) glDeleteFramebuffers(1, &m_Fbo);
    if (m_Texture) glDeleteTextures(1, &m_Texture);
    m_Fbo = m_Texture = 0;
    m_Size = 0;
}

bool ShadowMap::Ensure(int size) {
    if (m_Fbo && size == m_Size) return true;
    Release();
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Packed depth and stencil: the software rasteriser the tests run on is much slower with depth alone.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, size, size, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_Texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Release();
        return false;
    }
    m_Size = size;
    return true;
}

void ShadowMap::Fit(const Vector3& center, float radius, const Vector3& sunDirection) {
    m_Direction = Math::Normalize(sunDirection);
    if (Math::SqrMagnitude(m_Direction) < 0.5f) m_Direction = Vector3(0.0f, -1.0f, 0.0f);
    // Near the vertical, the y axis is almost parallel to the sun and the cross product below
    // would degenerate.
    Vector3 up = std::fabs(m_Direction.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
    Vector3 right = Math::Normalize(Math::Cross(up, m_Direction));
    up = Math::Cross(m_Direction, right);
    // Snap the centre to whole texels across the sun's view.
    float texel = 2.0f * radius / float(std::max(1, m_Size));
    // With radius 20 and size 2048 a texel is about 0.0195 m. Depth along the sun stays unrounded,
    // as moving that way does not slide the picture sideways.
    float x = std::floor(Math::Dot(center, right) / texel) * texel;
    float y = std::floor(Math::Dot(center, up) / texel) * texel;
    float z = Math::Dot(center, m_Direction);
    m_Center = right * x + up * y + m_Direction * z;
    m_Radius = radius;
    m_Reach = REACH;
    // With radius 20 the eye stands 60 m back and the range is 0 to 80 m: the sphere fills 40 to
    // 80, casters nearer the sun the rest.
    Vector3 eye = m_Center - m_Direction * (radius + REACH);
    glm::mat4 view = glm::lookAtLH(eye, m_Center, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + REACH);
    m_ViewProj = projection * view;
    // Halves and adds a half, taking clip space -1..1 to 0..1: -1 becomes 0 and 1 stays 1.
    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    m_TextureMatrix = bias * m_ViewProj;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glViewport(0, 0, m_Size, m_Size);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace engine
