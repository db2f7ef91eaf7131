#pragma once
// The shape of something drawn: triangles with flat (faceted) normals, for the game's low-poly look. A mesh is
// either one of the built-in primitives, by name, or a model file ("meshes/Star.obj", Wavefront OBJ as any
// modelling tool writes it: right-handed, Y up, counter-clockwise fronts; it is mirrored into the game's
// left-handed space on load, keeping each face turned the way it was).
//
// Primitives fit the unit cube around the origin, except the capsule (height 2, like the character capsule):
// "Box", "RoundedBox" (edges rounded by 0.1), "Sphere" (diameter 1), "Cylinder" and "Cone" (height 1, diameter 1,
// the cone's tip up), "Capsule", "Plane" (1 x 1 on the ground, facing up) and "Quad" (1 x 1 upright, facing -Z).
// An unknown name or a damaged file gives a box marked as a fallback, which the renderer draws magenta.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace engine {

enum class EPrimitive { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Plane, Quad };

class Mesh : public Asset {
public:
    // One entry per vertex; three indices per triangle, fronts clockwise as seen from outside.
    std::vector<Vector3> Positions; // m, in the object's space
    std::vector<Vector3> Normals;   // unit
    std::vector<Vector2> Uvs;       // (0, 0) is the picture's bottom-left corner
    std::vector<uint32_t> Indices;
    Vector3 BoundsMin{0.0f};
    Vector3 BoundsMax{0.0f};

    Vector3 BoundsCenter() const { return (BoundsMin + BoundsMax) * 0.5f; }
    float BoundsRadius() const { return Math::Magnitude(BoundsMax - BoundsMin) * 0.5f; }
    size_t TriangleCount() const { return Indices.size() / 3; }
    bool IsFallback() const { return m_Fallback; }
    void RecalculateBounds();

    // A primitive name or a model path; see above.
    static std::unique_ptr<Mesh> LoadAsset(const std::string& path);
    // The shared instance of a primitive (the same one scene data gets by name).
    static const Mesh* Primitive(EPrimitive primitive);
    static const char* PrimitiveName(EPrimitive primitive);
    static std::unique_ptr<Mesh> Build(EPrimitive primitive);
    // Reads OBJ text; errors name `source` and the line. None when it holds no usable triangle.
    static std::unique_ptr<Mesh> ParseObj(std::string_view text, const std::string& source);

private:
    bool m_Fallback = false;
};

} // namespace engine
