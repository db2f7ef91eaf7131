#pragma once
// A rectangle on the screen or a picture: its bottom-left corner and its size (pixels, or 0..1 of a texture).
#include "engine/scene/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

} // namespace engine
