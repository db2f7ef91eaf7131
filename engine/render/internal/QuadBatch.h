#pragma once
// Collects coloured, textured triangles (quads, billboards, particles, lines) and draws them in as few calls as
// the changes of texture, transform and blending allow. The vertices are gathered in a buffer that grows to the
// largest batch and is then reused; each draw hands the driver just the vertices it draws.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/render/Canvas2D.h"

namespace engine {

class Shader;

struct QuadVertex {
    Vector3 Position;
    Vector2 UV;
    uint32_t Color; // RGBA, 8 bits each, red in the lowest byte
};

class QuadBatch {
public:
    ~QuadBatch();
    bool Init(const Shader* program, unsigned whiteTexture);
    void Release();

    void SetMatrix(const glm::mat4& matrix);
    void SetTexture(unsigned texture); // 0: plain white
    void SetBlend(EBlend blend);
    void SetLines(bool lines);
    void SetClampSampler(bool clamp);

    void Push(const QuadVertex* vertices, size_t count); // whole triangles (or line pairs)
    void Quad(const Vector3 corners[4], const Vector2 uvs[4], uint32_t color);
    void Line(const Vector3& a, const Vector3& b, uint32_t color);
    void Flush();

    int DrawCalls() const { return m_DrawCalls; }
    void ResetCounters() { m_DrawCalls = 0; }

private:
    const Shader* m_Program = nullptr;
    int m_MatrixLocation = -1;
    unsigned m_Vao = 0;
    unsigned m_Vbo = 0;
    unsigned m_Clamp = 0;  // sampler that keeps picture edges clean
    unsigned m_Repeat = 0; // sampler for tiled pictures
    unsigned m_White = 0;
    std::vector<QuadVertex> m_Vertices;
    glm::mat4 m_Matrix{1.0f};
    unsigned m_Texture = 0;
    EBlend m_Blend = EBlend::Alpha;
    bool m_Lines = false;
    bool m_UseClamp = true;
    int m_DrawCalls = 0;
};

} // namespace engine
