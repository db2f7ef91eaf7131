/*
 * Gathers vertices in memory and turns each run that shares matrix, texture, blending, primitive
 * and sampler into one GL draw. A setter that really changes something flushes first, so vertices
 * already gathered are drawn with the state they were pushed under. Init has to come before
 * drawing, and the user has to call Flush after the last push: the destructor frees the GL objects
 * without drawing what is left.
 */
#include "engine/render/internal/QuadBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/internal/Shader.h"
#include "engine/render/internal/Shaders.h"

namespace engine {

QuadBatch::~QuadBatch() {
    Release();
}

// The program is borrowed and must outlive the batch. Its matrix location is looked up just once,
// so a program that is rebuilt later needs Init's lookup again.
bool QuadBatch::Init(const Shader* program, unsigned whiteTexture) {
    m_Program = program;
    m_White = whiteTexture;
    m_MatrixLocation = program->Uniform("u_Matrix");
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glEnableVertexAttribArray(Shaders::QUAD_POSITION);
    glEnableVertexAttribArray(Shaders::QUAD_UV);
    glEnableVertexAttribArray(Shaders::QUAD_COLOR);
    glVertexAttribPointer(Shaders::QUAD_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, Position)));
    glVertexAttribPointer(Shaders::QUAD_UV, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, UV)));
    // Normalised: each byte 0 to 255 reaches the shader as 0.0 to 1.0, so 128 arrives as about
    // 0.5.
    glVertexAttribPointer(Shaders::QUAD_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, Color)));
    glBindVertexArray(0);
    glGenSamplers(1, &m_Clamp);
    glSamplerParameteri(m_Clamp, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_Clamp, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_Clamp, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_Clamp, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &m_Repeat);
    glSamplerParameteri(m_Repeat, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(m_Repeat, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter reads mipmaps: a texture with level 0 only, as Texture::Create leaves it, is
    // incomplete under this sampler and reads black. The clamping sampler takes either kind.
    glSamplerParameteri(m_Repeat, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(m_Repeat, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_Vertices.reserve(4096);
    return m_Vao != 0;
}

void QuadBatch::Release() {
    if (m_Vbo) glDeleteBuffers(1, &m_Vbo);
    if (m_Vao) glDeleteVertexArrays(1, &m_Vao);
    if (m_Clamp) glDeleteSamplers(1, &m_Clamp);
    if (m_Repeat) glDeleteSamplers(1, &m_Repeat);
    m_Vbo = m_Vao = m_Clamp = m_Repeat = 0;
}

void QuadBatch::SetMatrix(const glm::mat4& matrix) {
    if (matrix == m_Matrix) return;
    Flush();
    m_Matrix = matrix;
}

void QuadBatch::SetTexture(unsigned texture) {
    // Mapped before the comparison, so 0 and the white texture's own id share a batch.
    if (texture == 0) texture = m_White;
    if (texture == m_Texture) return;
    Flush();
    m_Texture = texture;
}

void QuadBatch::SetBlend(EBlend blend) {
    if (blend == m_Blend) return;
    Flush();
    m_Blend = blend;
}

void QuadBatch::SetLines(bool lines) {
    if (lines == m_Lines) return;
    Flush();
    m_Lines = lines;
}

void QuadBatch::SetClampSampler(bool clamp) {
    if (clamp == m_UseClamp) return;
    Flush();
    m_UseClamp = clamp;
}

void QuadBatch::Push(const QuadVertex* vertices, size_t count) {
    m_Vertices.insert(m_Vertices.end(), vertices, vertices + count);
}

// The corners run around the edge; the two triangles 0-1-2 and 0-2-3 share the diagonal from 0 to
// 2.
void QuadBatch::Quad(const Vector3 c[4], const Vector2 uv[4], uint32_t color) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        m_Vertices.push_back(QuadVertex{c[i], uv[i], color});
}

// Line mode stays on afterwards: call SetLines(false) before pushing triangles again, or their
// vertices are paired up as lines.
void QuadBatch::Line(const Vector3& a, const Vector3& b, uint32_t color) {
    SetLines(true);
    m_Vertices.push_back(QuadVertex{a, Vector2(0.5f), color});
    m_Vertices.push_back(QuadVertex{b, Vector2(0.5f), color});
}

// Without a valid program the vertices are dropped, so they neither pile up nor appear in a later
// draw.
void QuadBatch::Flush() {
    if (m_Vertices.empty() || !m_Program || !m_Program->IsValid()) {
        m_Vertices.clear();
        return;
    }
    glUseProgram(m_Program->Id());
    glUniformMatrix4fv(m_MatrixLocation, 1, GL_FALSE, &m_Matrix[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Texture ? m_Texture : m_White);
    glBindSampler(0, m_UseClamp ? m_Clamp : m_Repeat);
    glEnable(GL_BLEND);
    if (m_Blend == EBlend::Additive) {
        // Adds light and keeps the target's alpha: 0.8 at alpha 0.5 over 0.3 gives 0.4 + 0.3 =
        // 0.7, where the alpha mode below gives 0.4 + 0.15 = 0.55.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    // A fresh store of just this batch: the driver need not wait for the draw before, and a small batch is small.
    size_t bytes = m_Vertices.size() * sizeof(QuadVertex);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), m_Vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(m_Lines ? GL_LINES : GL_TRIANGLES, 0, GLsizei(m_Vertices.size()));
    glBindVertexArray(0);
    // A bound sampler overrides the texture's own filter and wrap settings, so it must not stay on
    // unit 0 for other draws.
    glBindSampler(0, 0);
    ++m_DrawCalls;
    m_Vertices.clear();
}

} // namespace engine
