/*
 * Collects vertices and indices for the whole frame and records which index ranges share a canvas
 * and texture. Changing either only marks that a new batch is due; Current opens it when the next
 * triangle arrives, so changes without geometry leave no batch.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace engine {

UIMesh::UIMesh() {
    m_Vertices.reserve(4096);
    // Room for 1024 quads, with four vertices and six indices each.
    m_Indices.reserve(6144);
    m_Batches.reserve(64);
}

void UIMesh::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Canvas = 0;
    m_Kind = ETextureKind::Atlas;
    m_Sprite = nullptr;
    m_NewBatch = true;
}

void UIMesh::BeginCanvas(int canvas) {
    m_Canvas = canvas;
    m_NewBatch = true;
}

void UIMesh::SetTexture(ETextureKind kind, const Sprite* sprite) {
    // The atlas ignores the sprite, so a stray pointer cannot split a batch.
    if (kind != ETextureKind::Sprite) sprite = nullptr;
    if (kind == m_Kind && sprite == m_Sprite) return;
    m_Kind = kind;
    m_Sprite = sprite;
    m_NewBatch = true;
}

UIBatch& UIMesh::Current() {
    if (m_NewBatch || m_Batches.empty()) {
        m_NewBatch = false;
        if (!m_Batches.empty() && m_Batches.back().IndexCount == 0) {
            m_Batches.back() = UIBatch{m_Kind, m_Sprite, uint32_t(m_Indices.size()), 0, m_Canvas};
        } else {
            m_Batches.push_back(UIBatch{m_Kind, m_Sprite, uint32_t(m_Indices.size()), 0, m_Canvas});
        }
    }
    return m_Batches.back();
}

uint32_t UIMesh::AddVertex(Vector2 position, Vector2 uv, uint32_t color) {
    m_Vertices.push_back(UIVertex{position, uv, color});
    // Counts from the start of the frame, not of the batch, and is void after Clear.
    return uint32_t(m_Vertices.size() - 1);
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Must come before the indices are added, because a new batch takes the current index count as
    // its FirstIndex.
    UIBatch& batch = Current();
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
    batch.IndexCount += 3;
}

void UIMesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

float UIMesh::Area(uint32_t firstIndex, uint32_t indexCount) const {
    float area = 0.0f;
    for (uint32_t i = firstIndex; i + 2 < firstIndex + indexCount && i + 2 < m_Indices.size(); i += 3) {
        Vector2 a = m_Vertices[m_Indices[i]].Position;
        Vector2 b = m_Vertices[m_Indices[i + 1]].Position;
        Vector2 c = m_Vertices[m_Indices[i + 2]].Position;
        // Half the cross product; fabs makes the winding irrelevant. Corners (0,0), (4,0), (4,3)
        // give 6. Overlapping triangles each count in full.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace engine
