/*
 * Holds a copy of the frame's GUI between its building and its drawing. Submit refills the copy,
 * registers with the renderer and brings the atlas texture up to date; the renderer later calls
 * the world and screen drawing, which share one routine that picks a canvas's batches by index.
 */
#include "engine/ui/internal/UIOverlay.h"

#include "engine/core/FrameStats.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontFace.h"

namespace engine {

UIOverlay::UIOverlay() {
    // Room for 1024 quads at four vertices and six indices each.
    m_Vertices.reserve(4096);
    m_Indices.reserve(6144);
    m_Batches.reserve(64);
    m_Canvases.reserve(16);
}

UIOverlay::~UIOverlay() = default;

void UIOverlay::Submit(const UIMesh& mesh, std::span<const UICanvasDraw> canvases) {
    // Emptied before the renderer check, so no earlier frame's triangles remain when there is
    // none.
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Canvases.clear();
    Renderer* renderer = Renderer::Instance();
    if (!renderer) return;
    renderer->AddOverlay(this);
    UploadAtlas();
    // The GUI counts picture rows downwards, textures count them upwards.
    for (const UIVertex& v : mesh.Vertices())
        m_Vertices.push_back(Vertex2D{v.Position, Vector2(v.UV.x, 1.0f - v.UV.y), v.Color});
    m_Indices.assign(mesh.Indices().begin(), mesh.Indices().end());
    m_Batches.assign(mesh.Batches().begin(), mesh.Batches().end());
    m_Canvases.assign(canvases.begin(), canvases.end());
}

void UIOverlay::UploadAtlas() {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // A missing texture or a new atlas generation takes a full upload; otherwise only the changed
    // rows go up. A failed Create leaves m_Atlas null, so the next Submit tries again, and the
    // code below this branch can count on a texture.
    if (!m_Atlas || m_AtlasGeneration != atlas.Generation()) {
        m_Atlas = Texture::Create(atlas.Width(), atlas.Height(), ETextureFormat::Alpha8);
        if (m_Atlas) m_Atlas->Update(0, 0, atlas.Width(), atlas.Height(), atlas.Pixels());
        m_AtlasGeneration = atlas.Generation();
        atlas.ClearDirty();
        return;
    }
    if (atlas.DirtyBegin() >= atlas.DirtyEnd()) return;
    // One byte per texel: with an atlas 512 wide and rows 10 to 13 changed, the source starts at
    // byte 5120 and four rows are sent.
    m_Atlas->Update(0, atlas.DirtyBegin(), atlas.Width(), atlas.DirtyEnd() - atlas.DirtyBegin(),
                    atlas.Pixels() + size_t(atlas.DirtyBegin()) * size_t(atlas.Width()));
    atlas.ClearDirty();
}

void UIOverlay::ReleaseTextures() {
    // With no texture left, the next UploadAtlas makes a new one and sends the whole atlas.
    m_Atlas.reset();
    m_AtlasGeneration = 0;
}

void UIOverlay::DrawWorld(Canvas2D& canvas, const Camera& camera) {
    GUITimer timer; // drawn within the 3D view, but the GUI's share of the frame
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        const UICanvasDraw& c = m_Canvases[i];
        // Layer is a bit number: layer 5 is drawn only by cameras whose mask contains 32.
        if (!c.World || !(camera.CullingMask() & (1u << c.Layer))) continue;
        canvas.SetTransform(canvas.Transform() * c.ToWorld);
        DrawCanvas(canvas, int(i));
        canvas.ResetTransform();
    }
}

void UIOverlay::DrawScreen(Canvas2D& canvas) {
    GUITimer timer;
    for (size_t i = 0; i < m_Canvases.size(); ++i) {
        if (!m_Canvases[i].World) DrawCanvas(canvas, int(i));
    }
}

void UIOverlay::DrawCanvas(Canvas2D& canvas, int index) {
    Renderer* renderer = Renderer::Instance();
    std::span<const uint32_t> indices(m_Indices);
    for (const UIBatch& batch : m_Batches) {
        // The range check skips a batch that would read past the copied indices.
        if (batch.Canvas != index || size_t(batch.FirstIndex) + batch.IndexCount > indices.size()) continue;
        // Text and plain pictures share the atlas (plain ones use its white patch); a picture that cannot be
        // uploaded is drawn plain.
        const Texture* texture = batch.Kind == ETextureKind::Atlas ? m_Atlas.get() : renderer->TextureFor(batch.Sprite);
        canvas.DrawTriangles(m_Vertices, indices.subspan(batch.FirstIndex, batch.IndexCount), texture);
    }
}

} // namespace engine
