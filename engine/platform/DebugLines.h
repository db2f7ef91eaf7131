#pragma once
// Lines that services and the game draw for debugging (colliders, triggers, the navmesh, paths). They are collected
// during the frame and drawn over the 3D view by the renderer, then cleared.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct DebugLine {
    Vector3 From;
    Vector3 To;
    engine::Color Color;
};

namespace DebugLines {
bool Enabled();
void SetEnabled(bool enabled);
void Add(const Vector3& from, const Vector3& to, const Color& color); // ignored while disabled
const std::vector<DebugLine>& Lines();
void Clear();
} // namespace DebugLines

} // namespace engine
