#pragma once
// The renderer's GLSL ES 3.00 programs. Every stage asks for high precision: medium precision shifts pixels on
// some drivers and costs more on the software rasteriser the tests run on.

namespace engine::Shaders {

// Attribute slots shared by the mesh programs: the mesh's own and, one per instance, the placement and looks.
constexpr unsigned POSITION = 0, UV = 2;
constexpr unsigned INSTANCE_MODEL = 3; // four columns: 3..6
constexpr unsigned INSTANCE_COLOR = 7, INSTANCE_EMISSION = 8, INSTANCE_PARAMS = 9, INSTANCE_LAID = 10;
constexpr unsigned INSTANCE_COLUMNS = 8; // vec4 slots per instance, from INSTANCE_MODEL on
constexpr unsigned QUAD_POSITION = 0, QUAD_UV = 1, QUAD_COLOR = 2;
constexpr int MAX_POINT_LIGHTS = 8;

extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const PLACED_VERTEX;
extern const char* const DEPTH_FRAGMENT;
extern const char* const QUAD_VERTEX;
extern const char* const QUAD_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
extern const char* const FALLBACK_FRAGMENT;

} // namespace engine::Shaders
