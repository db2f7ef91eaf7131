/*
 * Turns rectangles, free quads and indexed triangles into coloured vertices at z 0 and hands them
 * to the shared QuadBatch. BeginPass sets the batch's starting state and remembers the pass's
 * transform, which ResetTransform brings back; the draw methods then pick a texture and push their
 * corners. The clip rectangle is GL state rather than part of a vertex, so the batch is sent
 * before it changes. EndPass sends what is left and drops the clip and blending, as BeginPass does
 * not touch the scissor.
 */
#include "engine/render/Canvas2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/internal/QuadBatch.h"

namespace engine {

// Clamping keeps each channel inside its own byte, and adding 0.5 rounds to nearest: (1, 0.5, 0,
// 1) packs to 0xFF0080FF.
uint32_t PackColor(const Color& c) {
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void Canvas2D::BeginPass(const glm::mat4& transform, int width, int height) {
    m_PassTransform = transform;
    m_Width = width;
    m_Height = height;
    m_Batch.SetLines(false);
    m_Batch.SetBlend(EBlend::Alpha);
    m_Batch.SetClampSampler(true);
    m_Batch.SetMatrix(transform);
    m_Transform = transform;
}

void Canvas2D::EndPass() {
    Flush();
    ClearScissor();
    m_Batch.SetBlend(EBlend::Alpha);
}

void Canvas2D::SetTransform(const glm::mat4& toClip) {
    m_Transform = toClip;
    m_Batch.SetMatrix(toClip);
}

void Canvas2D::ResetTransform() {
    SetTransform(m_PassTransform);
}

void Canvas2D::SetScissor(const Rect& r) {
    // Shapes batched so far belong to the old clip and have to be drawn before it changes.
    Flush();
    glEnable(GL_SCISSOR_TEST);
    // The size is held at zero or above because glScissor rejects negative sizes.
    glScissor(GLint(std::floor(r.x)), GLint(std::floor(r.y)), GLsizei(std::max(0.0f, std::ceil(r.width))),
              GLsizei(std::max(0.0f, std::ceil(r.height))));
    m_Scissor = true;
}

void Canvas2D::ClearScissor() {
    if (!m_Scissor) return;
    Flush();
    glDisable(GL_SCISSOR_TEST);
    m_Scissor = false;
}

void Canvas2D::SetBlend(EBlend blend) {
    m_Batch.SetBlend(blend);
}

void Canvas2D::UseTexture(const Texture* texture) {
    m_Batch.SetLines(false);
    m_Batch.SetTexture(texture ? texture->Id() : 0);
}

void Canvas2D::DrawQuad(const Rect& r, const Color& color, const Texture* texture, const Rect& uv) {
    const Vector3 corners[4] = {
        {r.x, r.y, 0.0f}, {r.XMax(), r.y, 0.0f}, {r.XMax(), r.YMax(), 0.0f}, {r.x, r.YMax(), 0.0f}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
    UseTexture(texture);
    m_Batch.Quad(corners, uvs, PackColor(color));
}

void Canvas2D::DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const Texture* texture) {
    const Vector3 c[4] = {Vector3(corners[0], 0.0f), Vector3(corners[1], 0.0f), Vector3(corners[2], 0.0f),
                          Vector3(corners[3], 0.0f)};
    UseTexture(texture);
    m_Batch.Quad(c, uvs, PackColor(color));
}

void Canvas2D::DrawTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                             const Texture* texture) {
    UseTexture(texture);
    QuadVertex v[3];
    // Comparing i + 2 avoids an unsigned wrap on an empty span and drops an incomplete last
    // triangle: 7 indices draw two.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;
        for (size_t k = 0; k < 3; ++k) {
            const Vertex2D& s = vertices[indices[i + k]];
            v[k] = QuadVertex{Vector3(s.Position, 0.0f), s.UV, s.Color};
        }
        m_Batch.Push(v, 3);
    }
}

void Canvas2D::Flush() {
    m_Batch.Flush();
}

} // namespace engine
