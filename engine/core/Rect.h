#pragma once
// An axis-aligned rectangle on the screen, a canvas or a picture: its lower left corner and its size (y up; pixels,
// canvas units, or 0..1 of a texture). A value like the vectors, so its fields are named like theirs.
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f;          // lower left corner
    float width = 0.0f, height = 0.0f; // >= 0

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower and left edges are inside, the upper and right ones outside, so neighbours never share a point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

} // namespace engine
