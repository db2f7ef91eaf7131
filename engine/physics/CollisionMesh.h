#pragma once
// Triangles for static mesh colliders (stairs, ramps, odd-shaped floors), as an asset: a JSON file with
// { "Vertices": [[x, y, z], ...], "Triangles": [i0, i1, i2, ...] }, front faces clockwise seen from outside.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class CollisionMesh : public Asset {
public:
    std::vector<Vector3> Vertices; // m, in the object's space
    std::vector<int> Triangles;    // three indices into vertices per triangle

    void Fields(FieldVisitor& v);
    static std::unique_ptr<CollisionMesh> LoadAsset(const std::string& path);
};

} // namespace engine
