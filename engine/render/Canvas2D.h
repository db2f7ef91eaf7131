#pragma once
// Batched textured quads and triangles for overlays (the GUI's images, text and fills). Consecutive shapes with
// the same texture, transform, blending and clip go out in one draw call. Given to overlays by the renderer while
// they draw; positions are in the canvas's transform (screen pixels, y up, for screen overlays).
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {

class QuadBatch;
class Texture;

struct Vertex2D {
    Vector2 Position{0.0f};
    Vector2 UV{0.0f};            // (0, 0) the texture's bottom-left
    uint32_t Color = 0xFFFFFFFF; // RGBA, 8 bits each, red in the lowest byte (PackColor)
};

uint32_t PackColor(const Color& c);

enum class EBlend {
    Alpha,   // covers what is below by its alpha
    Additive // adds light (glows)
};

class Canvas2D {
public:
    explicit Canvas2D(QuadBatch& batch) : m_Batch(batch) {}

    // The target's size in pixels (the screen's drawable size).
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // Where positions go: `toClip` maps them to GL clip space. Reset restores the overlay pass's own transform.
    void SetTransform(const glm::mat4& toClip);
    void ResetTransform();
    const glm::mat4& Transform() const { return m_Transform; }
    // Draws only inside a rectangle of screen pixels (masks, scroll views) until cleared.
    void SetScissor(const Rect& screenPixels);
    void ClearScissor();
    void SetBlend(EBlend blend);

    // `texture` none draws the plain colour; `uv` picks a part of the texture (an atlas cell).
    void DrawQuad(const Rect& rect, const Color& color, const Texture* texture = nullptr,
                  const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f});
    // A turned or skewed quad: corners bottom-left, bottom-right, top-right, top-left (and their uvs).
    void DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const Texture* texture);
    // Indexed triangles (the GUI's meshes): each three indices pick the corners of one triangle; triangles with
    // an index outside `vertices` are skipped.
    void DrawTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices, const Texture* texture);
    // Sends what is batched (the renderer does this after each overlay).
    void Flush();

private:
    friend class Renderer;
    void BeginPass(const glm::mat4& transform, int width, int height);
    void EndPass();
    void UseTexture(const Texture* texture);

    QuadBatch& m_Batch;
    glm::mat4 m_Transform{1.0f};
    glm::mat4 m_PassTransform{1.0f};
    int m_Width = 0;
    int m_Height = 0;
    bool m_Scissor = false;
};

} // namespace engine
