/*
 * Turns the JSON text of a collision mesh asset into vertex and triangle arrays, and hands back a
 * mesh only when both the parsing and the reading of the fields succeed.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/scene/DataReader.h"

namespace engine {

void CollisionMesh::Fields(FieldVisitor& v) {
    Field(v, "Vertices", Vertices);
    Field(v, "Triangles", Triangles);
}

std::unique_ptr<CollisionMesh> CollisionMesh::LoadAsset(const std::string& path) {
    const std::string* text = Assets::LoadText(path);
    if (!text) return nullptr;
    std::string error;
    std::unique_ptr<DataDocument> document = DataDocument::Parse(*text, path, &error);
    if (!document) {
        Log::Error(error);
        return nullptr;
    }
    auto mesh = std::make_unique<CollisionMesh>();
    DataReader reader(document->Root(), path);
    mesh->Fields(reader);
    reader.CheckUnusedKeys();
    // A partly filled mesh is dropped here, so the caller gets null, never half the geometry.
    if (reader.ErrorCount() > 0) return nullptr;
    return mesh;
}

} // namespace engine
