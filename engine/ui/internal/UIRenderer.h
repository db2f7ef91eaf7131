#pragma once
// Draws the GUI's triangles with OpenGL ES 3.0: one shader, one vertex stream per frame, a draw call per batch
// (pictures as RGBA textures made on first use; text and plain pictures from the atlas). Only made when there is a
// GL context.
#include <span>
#include <unordered_map>

#include "engine/ui/UIMesh.h"

namespace engine {

class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    bool Valid() const { return m_Program != 0; }
    // Made for the GL context that is current now (a new context needs a new renderer).
    bool IsCurrent() const;
    void Draw(const UIMesh& mesh, std::span<const UICanvasDraw> canvases, int width, int height);

private:
    unsigned Texture(const UIBatch& batch);
    void UploadAtlas();

    void* m_Context = nullptr;
    unsigned m_Program = 0, m_Vao = 0, m_Vbo = 0, m_Ibo = 0;
    int m_MatrixLocation = -1, m_TextureLocation = -1, m_CoverageLocation = -1;
    unsigned m_White = 0, m_Atlas = 0;
    unsigned m_AtlasGeneration = 0;
    std::unordered_map<const Sprite*, unsigned> m_Sprites;
};

} // namespace engine
