#pragma once
// The GUI's part of the renderer's frame: it is given the frame's triangles and canvases once they are built, and
// draws them when the renderer calls its overlays (world-space canvases inside each camera's view, the screen
// canvases over the whole view). Pictures come from the renderer's texture cache; the glyph atlas is a coverage
// texture of its own, updated by the rows that changed.
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderOverlay.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Texture;
struct Vertex2D;

class UIOverlay : public IRenderOverlay {
public:
    UIOverlay();
    ~UIOverlay() override;
    UIOverlay(const UIOverlay&) = delete;
    UIOverlay& operator=(const UIOverlay&) = delete;

    // This frame's GUI, drawn when the renderer draws the frame (none without a renderer).
    void Submit(const UIMesh& mesh, std::span<const UICanvasDraw> canvases);

    void DrawWorld(Canvas2D& canvas, const Camera& camera) override;
    void DrawScreen(Canvas2D& canvas) override;
    void ReleaseTextures() override;

private:
    void UploadAtlas();
    void DrawCanvas(Canvas2D& canvas, int index);

    // A copy of the frame's mesh, the vertices as the renderer takes them.
    std::vector<Vertex2D> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<UIBatch> m_Batches;
    std::vector<UICanvasDraw> m_Canvases;
    std::unique_ptr<Texture> m_Atlas;
    unsigned m_AtlasGeneration = 0;
};

} // namespace engine
