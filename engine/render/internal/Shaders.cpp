/*
 * GLSL ES 3.00 sources for lit meshes, depth-only and fallback drawing, quads and the sky. Outputs
 * of a vertex stage must match the inputs of its fragment stage in name and type, or the link
 * fails. The lit and placed vertex stages read position and model matrix at the same locations, so
 * one vertex layout can feed both. The sky stage needs no attributes: vertex ids 0, 1 and 2 give
 * the corners (-1,-1), (3,-1) and (-1,3). Its depth is exactly 1, so over a buffer cleared to 1
 * the depth test has to accept equal values.
 */
#include "engine/render/internal/Shaders.h"

namespace engine::Shaders {

// Draws instances: the i_ inputs hold one object's values, and i_Model0 to i_Model3 are the
// columns of its matrix. The length of a column is the object's scale along that axis and doesn't
// change as it turns. With x scale 2, anchor 10 and a_Position.x 0.5, v_Laid.x is 10 + 0.5 * 2 =
// 11 m; at 2 m per repeat the fragment stage reads u = 5.5 on a face that uses x. A size of 0
// there keeps the mesh's own UV.
const char* const LIT_VERTEX = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 i_Model0;
layout(location = 4) in vec4 i_Model1;
layout(location = 5) in vec4 i_Model2;
layout(location = 6) in vec4 i_Model3;
layout(location = 7) in vec4 i_Color;
layout(location = 8) in vec4 i_Emission;
layout(location = 9) in vec4 i_Params; // shininess (below 0: unlit), highlight, tiling u, tiling v
layout(location = 10) in vec4 i_Laid;  // where a picture laid by world size is anchored, and its m per repeat
uniform mat4 u_ViewProj;
out vec3 v_World;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Emission;
out vec2 v_Params;
out float v_WorldSize;
out vec3 v_Laid;
void main() {
    vec4 world = mat4(i_Model0, i_Model1, i_Model2, i_Model3) * vec4(a_Position, 1.0);
    v_World = world.xyz;
    // Where a picture laid by world size is read: from the anchor along the object's own axes, in metres. Walls
    // side by side line up as the world does, and the picture rides along on a door that swings.
    v_Laid = i_Laid.xyz + a_Position * vec3(length(i_Model0.xyz), length(i_Model1.xyz), length(i_Model2.xyz));
    v_UV = a_UV * i_Params.zw;
    v_Color = i_Color;
    v_Emission = i_Emission.rgb;
    v_WorldSize = i_Laid.w;
    v_Params = i_Params.xy;
    gl_Position = u_ViewProj * world;
}
)";

// Sums ambient, sun and up to 8 point lights, then adds specular, emission, highlight and fog in
// that order, so unlit surfaces still glow and fade into fog. Shadow returns 1 for fully lit, also
// outside the map; more than 1.5 taps means four samples around the point. With a fade from 40 to
// 50 m, a blocked point at 45 m gets 0.5, and strength 0.8 makes it 1 * 0.2 + 0.5 * 0.8 = 0.6. A
// point light's falloff is squared: at half its range a quarter is left.
const char* const LIT_FRAGMENT = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_World;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Emission;
in vec2 v_Params;
in float v_WorldSize;
in vec3 v_Laid;
uniform sampler2D u_Texture;
uniform sampler2DShadow u_ShadowMap;
uniform mat4 u_ShadowMatrix;
uniform vec4 u_Shadow;        // strength (0: none), texel size, taps, normal offset in m
uniform vec2 u_ShadowFade;    // m from the camera where shadows start to fade, and where they are gone
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;      // towards the sun
uniform vec3 u_LightColor;    // colour times intensity; black without a sun
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform int u_PointCount;
uniform vec4 u_PointPos[8];   // position, range
uniform vec3 u_PointColor[8];
uniform vec4 u_Fog;           // colour, on
uniform vec2 u_FogRange;      // start, end in m
uniform vec4 u_Highlight;     // colour, pulse
out vec4 o_Color;

float Shadow(vec3 n, float ndl, float distance) {
    if (u_Shadow.x <= 0.0 || ndl <= 0.0) return 1.0;
    vec4 p = u_ShadowMatrix * vec4(v_World + n * u_Shadow.w, 1.0);
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit;
    if (u_Shadow.z > 1.5) {
        float o = u_Shadow.y * 0.75;
        lit = 0.25 * (texture(u_ShadowMap, p.xyz + vec3(-o, -o, 0.0)) + texture(u_ShadowMap, p.xyz + vec3(o, -o, 0.0)) +
                      texture(u_ShadowMap, p.xyz + vec3(-o, o, 0.0)) + texture(u_ShadowMap, p.xyz + vec3(o, o, 0.0)));
    } else {
        lit = texture(u_ShadowMap, p.xyz);
    }
    float fade = clamp((distance - u_ShadowFade.x) / max(u_ShadowFade.y - u_ShadowFade.x, 0.001), 0.0, 1.0);
    return mix(1.0, mix(lit, 1.0, fade), u_Shadow.x);
}

void main() {
    // The facet's own normal, from how the surface runs across the screen: every face is flat, vertices are
    // shared, and the seen side is the lit side (thin double-sided panels included).
    vec3 toCamera = u_CameraPos - v_World;
    float distance = length(toCamera);
    vec3 n = normalize(cross(dFdx(v_World), dFdy(v_World)));
    if (dot(n, toCamera) < 0.0) n = -n;
    vec2 uv = v_UV;
    if (v_WorldSize > 0.0) {
        // Laid on the plane the face most nearly lies in, upright on walls.
        vec3 a = abs(cross(dFdx(v_Laid), dFdy(v_Laid)));
        uv = (a.y >= a.x && a.y >= a.z) ? v_Laid.xz : (a.x >= a.z ? v_Laid.zy : v_Laid.xy);
        uv /= v_WorldSize;
    }
    vec4 albedo = texture(u_Texture, uv) * v_Color;
    float ndl = max(dot(n, u_LightDir), 0.0);
    float shadow = Shadow(n, ndl, distance);
    vec3 light = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5) + u_LightColor * (ndl * shadow);
    for (int i = 0; i < 8; ++i) {
        if (i >= u_PointCount) break;
        vec3 d = u_PointPos[i].xyz - v_World;
        float len = max(length(d), 1e-4);
        float fall = clamp(1.0 - len / u_PointPos[i].w, 0.0, 1.0);
        light += u_PointColor[i] * (max(dot(n, d / len), 0.0) * fall * fall);
    }
    // A negative shininess marks an unlit surface (screens, signs): its own colour, no light or shadow.
    if (v_Params.x < 0.0) light = vec3(1.0);
    vec3 color = albedo.rgb * light;
    if (v_Params.x > 0.0) {
        vec3 h = normalize(u_LightDir + toCamera / max(distance, 1e-4));
        float specular = pow(max(dot(n, h), 0.0), mix(8.0, 64.0, v_Params.x)) * v_Params.x * 0.5;
        color += u_LightColor * (specular * ndl * shadow);
    }
    color += v_Emission + u_Highlight.rgb * (u_Highlight.a * v_Params.y);
    if (u_Fog.a > 0.5) {
        float f = clamp((distance - u_FogRange.x) / max(u_FogRange.y - u_FogRange.x, 0.001), 0.0, 1.0);
        color = mix(color, u_Fog.rgb, f);
    }
    o_Color = vec4(color, albedo.a);
}
)";

// Only the placed mesh's position: the shadow map's depth and the magenta fallback need nothing else.
const char* const PLACED_VERTEX = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 i_Model0;
layout(location = 4) in vec4 i_Model1;
layout(location = 5) in vec4 i_Model2;
layout(location = 6) in vec4 i_Model3;
uniform mat4 u_ViewProj;
void main() {
    gl_Position = u_ViewProj * (mat4(i_Model0, i_Model1, i_Model2, i_Model3) * vec4(a_Position, 1.0));
}
)";

// Writes no colour: depth comes from the rasteriser by itself, so an empty main is enough.
const char* const DEPTH_FRAGMENT = R"(#version 300 es
precision highp float;
void main() {}
)";

// The three locations must agree with the QUAD_ indices that QuadBatch::Init enables, and u_Matrix
// is looked up there by name; renamed, it would never be set.
const char* const QUAD_VERTEX = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Matrix;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
)";

// Serves pictures and text alike: an Alpha8 texture reads as white with its coverage as alpha, so
// coverage 0.5 under a colour of alpha 0.8 gives 0.4.
const char* const QUAD_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Texture, v_UV) * v_Color;
}
)";

// One triangle over the whole view at the far plane: the depth test lets it fill only where nothing was drawn.
const char* const SKY_VERTEX = R"(#version 300 es
precision highp float;
uniform mat4 u_InverseViewProj;
out vec3 v_Far;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 far = u_InverseViewProj * vec4(p, 1.0, 1.0);
    v_Far = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Colours the sky by the direction from the camera to the far plane. Below the horizon d.y is cut
// to 0, which leaves the plain horizon colour; u_Exponent must be above 0, as pow(0, 0) is
// undefined. With exponent 0.5, a height of 0.25 is already halfway to the zenith. The limits of
// the disc are cosines: full brightness within about 1.6 degrees of the sun, none beyond about
// 2.6.
const char* const SKY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 v_Far;
uniform vec3 u_CameraPos;
uniform vec3 u_Horizon;
uniform vec3 u_Zenith;
uniform float u_Exponent;
uniform vec3 u_SunDir;   // towards the sun
uniform vec3 u_SunColor; // colour times glow; black without a sun
out vec4 o_Color;
void main() {
    vec3 d = normalize(v_Far - u_CameraPos);
    vec3 color = mix(u_Horizon, u_Zenith, pow(max(d.y, 0.0), u_Exponent));
    float toSun = max(dot(d, u_SunDir), 0.0);
    // A wide soft halo and a small bright disc.
    color += u_SunColor * (0.35 * pow(toSun, 8.0) + smoothstep(0.9990, 0.9996, toSun));
    o_Color = vec4(color, 1.0);
}
)";

// Takes no inputs or uniforms, so it links behind a vertex stage whatever that one passes on.
const char* const FALLBACK_FRAGMENT = R"(#version 300 es
precision highp float;
out vec4 o_Color;
void main() {
    o_Color = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

} // namespace engine::Shaders
