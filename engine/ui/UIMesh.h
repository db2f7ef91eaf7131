#pragma once
// The GUI geometry of one frame: coloured, textured triangles in canvas space, in drawing order, cut into batches
// that share a texture. Widgets append to it; the renderer draws it. It keeps its memory from frame to frame.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/render/Canvas2D.h"

namespace engine {

class Sprite;

struct UIVertex {
    Vector2 Position; // canvas space
    Vector2 UV;       // 0..1, v down the picture's rows
    uint32_t Color;   // RGBA8, red in the lowest byte (PackColor)
};

// The shared atlas (glyph coverage, and a white patch that plain pictures use, so that they batch with text) or
// a picture's own texture.
enum class ETextureKind : uint8_t { Atlas, Sprite };

struct UIBatch {
    ETextureKind Kind = ETextureKind::Atlas;
    const engine::Sprite* Sprite = nullptr;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
    int Canvas = 0; // index into the frame's canvas list
};

// Where the batches of one canvas go: an overlay over the screen (canvas units are screen pixels), or a canvas
// standing in the world, drawn inside the view of each camera that sees its layer.
struct UICanvasDraw {
    glm::mat4 ToWorld{1.0f}; // world-space canvases: canvas units to world metres
    bool World = false;
    int Layer = 0; // of the canvas's object
};

class UIMesh {
public:
    UIMesh();
    void Clear();
    // Geometry that follows belongs to this canvas (a new batch starts).
    void BeginCanvas(int canvas);
    void SetTexture(ETextureKind kind, const Sprite* sprite = nullptr);
    uint32_t AddVertex(Vector2 position, Vector2 uv, uint32_t color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles over four vertices given in turn around the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }
    const std::vector<UIBatch>& Batches() const { return m_Batches; }
    // Area covered by the triangles of indices [first, first + count), in canvas units squared (tests).
    float Area(uint32_t firstIndex, uint32_t indexCount) const;

private:
    UIBatch& Current();

    std::vector<UIVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<UIBatch> m_Batches;
    int m_Canvas = 0;
    ETextureKind m_Kind = ETextureKind::Atlas;
    const Sprite* m_Sprite = nullptr;
    bool m_NewBatch = true;
};

} // namespace engine
