/*
 * Draws the whole frame with OpenGL ES. Render picks the sun and the air settings, sorts the
 * cameras by depth and runs DrawCamera for each, then scales the picture to the screen and lets
 * the overlays draw on top. For each camera, Collect culls and sorts the objects and fills one
 * shared instance array, RenderShadows may append its casters, and the array is uploaded before
 * anything is drawn from it. Solid meshes go out in instanced batches, then the sky, then
 * see-through things from far to near. EndFrame, called after Render, writes a requested
 * screenshot.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <unordered_map>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/platform/DebugLines.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/QuadBatch.h"
#include "engine/render/internal/RenderTarget.h"
#include "engine/render/internal/Shader.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/ShadowMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Owned by Install and Uninstall. It stays set during Release, because textures look it up while
// they free themselves.
Renderer* s_Instance = nullptr;

constexpr float HIGHLIGHT_HZ = 1.2f;         // pulses per second
constexpr float SHADOW_NORMAL_OFFSET = 1.5f; // shadow-map texels a receiver is pushed out along its normal
constexpr int PARTICLE_DOT_SIZE = 32;        // px of the default particle picture

// DrawRun feeds this to the shader as consecutive vec4 columns, so the order of the fields is the
// order of the instance attributes. It is eight vec4s, 128 bytes; a new field needs a matching
// column in the shaders.
struct InstanceData {
    glm::vec4 Model[4];
    glm::vec4 Color;
    glm::vec4 Emission;
    glm::vec4 Params; // shininess, highlight, tiling u, tiling v
    glm::vec4 Laid;   // where a picture laid by world size is anchored, and its m per repeat (0: none)
};

struct GpuMesh {
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    GLsizei IndexCount = 0;
};

// One mesh renderer to draw this frame, or one see-through thing to sort (mesh, billboard, particle system).
struct DrawItem {
    enum EKind : uint8_t { Mesh, Picture, Particles };
    uint64_t Key = 0; // batch: mesh, picture and sidedness
    float Depth = 0;  // m along the camera's view
    uint32_t Order = 0;
    EKind Kind = Mesh;
    const void* What = nullptr;
    uint32_t MeshIndex = 0; // index into the GPU meshes (which may grow while a frame is collected)
    GLuint Texture = 0;
    bool DoubleSided = false;
    uint32_t Instance = 0; // first instance in the frame's instance data
};

struct Plane {
    Vector3 N;
    float D;
};

// The six planes of a view-projection, pointing inwards.
void FrustumPlanes(const glm::mat4& m, Plane out[6]) {
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
    // minus another row. glm stores columns first, hence m[column][row].
    glm::vec4 rows[4];
    for (int r = 0; r < 4; ++r)
        rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    glm::vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                      rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(p[i]));
        // Dividing by the normal's length turns D into metres, which SphereVisible needs to
        // compare with a radius. The floor of 1e-12 avoids a division by zero for a degenerate
        // matrix.
        out[i] = Plane{glm::vec3(p[i]) / std::max(len, 1e-12f), p[i].w / std::max(len, 1e-12f)};
    }
}

// A sphere is rejected once it lies wholly behind one plane: with radius 0.5, a centre 0.4 m
// outside is kept and one 0.6 m outside is dropped. Near the frustum's corners it may keep a
// sphere that is not visible, which costs a draw but loses nothing.
bool SphereVisible(const Plane planes[6], const Vector3& c, float r) {
    for (int i = 0; i < 6; ++i) {
        if (Math::Dot(planes[i].N, c) + planes[i].D < -r) return false;
    }
    return true;
}

Vector3 Rgb(const Color& c, float k = 1.0f) {
    return Vector3(c.r, c.g, c.b) * k;
}

} // namespace

struct Renderer::Impl {
    Shader Lit, Fallback, Depth, Quad, Sky;
    // Set as soon as a custom shader is tried, even if it fails to build, so that RestoreLitShader
    // knows the built-in one has to be built again.
    bool LitCustom = false;
    struct LitUniforms {
        int ViewProj, Texture, ShadowMap, ShadowMatrix, Shadow, ShadowFade, CameraPos, LightDir, LightColor;
        int AmbientSky, AmbientGround, PointCount, PointPos, PointColor, Fog, FogRange, Highlight;
    } U{};
    int FallbackViewProj = -1, DepthViewProj = -1;
    struct SkyUniforms {
        int InverseViewProj, CameraPos, Horizon, Zenith, Exponent, SunDir, SunColor;
    } SkyU{};
    GLuint SkyVao = 0; // the sky's triangle needs no buffers, but GL ES wants a vertex array bound

    GLuint InstanceVbo = 0;
    size_t InstanceCapacity = 0; // instances the GPU buffer holds
    std::vector<InstanceData> Instances;
    std::vector<GpuMesh> Meshes;
    std::unordered_map<uint64_t, uint32_t> MeshIndex;                // asset serial -> meshes
    // A picture that could not be uploaded is kept here as null, so it is neither tried nor logged
    // again each frame.
    std::unordered_map<uint64_t, std::unique_ptr<Texture>> Textures; // sprite serial
    std::unique_ptr<Texture> White, Dot;
    GLuint NoShadow = 0; // a 1 x 1 depth texture that always passes, bound when there are no shadows
    QuadBatch Quads;
    std::unique_ptr<Canvas2D> Canvas;
    engine::ShadowMap ShadowMap;
    RenderTarget Target;
    // Cleared when the offscreen target cannot be made and not set again, so this renderer then
    // draws straight to the screen for the rest of its life.
    bool TargetOk = true;

    std::vector<std::pair<int, IRenderOverlay*>> Overlays;
    std::vector<IRenderOverlay*> Drawing; // the overlays of this pass: one may remove itself while it draws
    std::vector<Camera*> Cameras;
    std::vector<std::pair<float, Light*>> Points;
    std::vector<DrawItem> Opaque, Clear, ShadowItems;
    Color Highlight{1.0f, 0.85f, 0.47f, 1.0f};
    // While set, Render collects no cameras and skips the 3D view; the screen overlays are still
    // drawn.
    bool ViewCovered = false;

    std::string ShotPath;
    unsigned ShotFrame = 0;
    bool ShotPending = false;
    bool ShotFailed = false;
    RenderStats Stats;
    bool ErrorReported = false;

    // This frame's lighting, shared by every camera.
    Light* Sun = nullptr;
    // Turned on by the first camera whose shadow pass succeeds. Later cameras of the frame reuse
    // that map, although it was fitted to the first one's view.
    bool ShadowsThisFrame = false;
    const RenderSettings* Settings = nullptr;

    bool Init();
    void FindLitUniforms();
    void Release();
    uint32_t MeshFor(const engine::Mesh* mesh);
    GLuint TextureId(const Sprite* sprite);
    const Texture* TextureFor(const Sprite* sprite);
    void GatherLights();
    void DrawCamera(Camera& camera, int screenW, int screenH, int viewW, int viewH, bool first);
    void Collect(const Camera& camera, const Plane planes[6], const Vector3& eye, const Vector3& forward);
    void AddInstance(const MeshRenderer& r, const Material& m);
    bool RenderShadows(const Camera& camera, int viewW, int viewH);
    void UploadInstances();
    void UseLit(const glm::mat4& viewProj, const Camera& camera);
    void DrawRun(const GpuMesh& mesh, uint32_t first, uint32_t count, bool shadowPass);
    void DrawSky(const Camera& camera, const glm::mat4& viewProj);
    void DrawClear(const Camera& camera, const glm::mat4& viewProj);
    void PushBillboard(const Billboard& b, const Camera& camera);
    void PushParticles(const ParticleSystem& p, const Camera& camera);
    void DrawDebugLines(const glm::mat4& viewProj);
    void DrawScreenOverlays(int w, int h);
    // Compares addresses without following them, so it may be asked about an overlay that has been
    // destroyed in the meantime.
    bool IsOverlay(const IRenderOverlay* overlay) const {
        for (const auto& entry : Overlays) {
            if (entry.second == overlay) return true;
        }
        return false;
    }
    void TakeScreenshot();
};

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

Renderer* Renderer::Instance() {
    return s_Instance;
}

Renderer* Renderer::Install() {
    // A second call returns the existing renderer, and without a GL context there is none, so
    // callers must expect null.
    if (s_Instance) return s_Instance;
    if (!Screen::HasGL()) return nullptr;
    s_Instance = new Renderer();
    // A failed Init is logged but the renderer stays installed: the parts that did build can still
    // draw.
    if (!s_Instance->m_Impl->Init())
        Log::Error("The renderer could not make its GPU resources: parts of the view will miss");
    Service::Add(s_Instance);
    return s_Instance;
}

void Renderer::Uninstall() {
    if (!s_Instance) return;
    Service::Remove(s_Instance);
    // A screenshot still waiting here can no longer be taken, so the loss is logged instead of
    // passing unnoticed.
    if (s_Instance->m_Impl->ShotPending) {
        Log::Error("The screenshot \"" + s_Instance->m_Impl->ShotPath +
                   "\" was not written: the run ended before frame " + std::to_string(s_Instance->m_Impl->ShotFrame));
    }
    s_Instance->m_Impl->Release(); // while Instance() still answers, so textures free themselves
    delete s_Instance;
    s_Instance = nullptr;
}

Renderer::Renderer() : m_Impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Impl::Init() {
    bool ok = Quad.Build("quad", Shaders::QUAD_VERTEX, Shaders::QUAD_FRAGMENT);
    // Build stands before `&& ok` so that each program is built even when an earlier one failed.
    ok = Fallback.Build("fallback", Shaders::PLACED_VERTEX, Shaders::FALLBACK_FRAGMENT) && ok;
    ok = Depth.Build("depth", Shaders::PLACED_VERTEX, Shaders::DEPTH_FRAGMENT) && ok;
    // The result is left out of `ok` because UseLit has the fallback program for this case.
    Lit.Build("lit", Shaders::LIT_VERTEX, Shaders::LIT_FRAGMENT);
    ok = Sky.Build("sky", Shaders::SKY_VERTEX, Shaders::SKY_FRAGMENT) && ok;
    // The values fill SkyUniforms by position, so this list must keep the order in which the
    // struct declares its members.
    SkyU = SkyUniforms{Sky.Uniform("u_InverseViewProj"), Sky.Uniform("u_CameraPos"), Sky.Uniform("u_Horizon"),
                       Sky.Uniform("u_Zenith"),          Sky.Uniform("u_Exponent"),  Sky.Uniform("u_SunDir"),
                       Sky.Uniform("u_SunColor")};
    glGenVertexArrays(1, &SkyVao);
    FallbackViewProj = Fallback.Uniform("u_ViewProj");
    DepthViewProj = Depth.Uniform("u_ViewProj");
    FindLitUniforms();

    // One white pixel stands in where there is no picture: multiplied by a colour it leaves that
    // colour as it is.
    White = Texture::Create(1, 1, ETextureFormat::RGBA8, false);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    if (White) White->Update(0, 0, 1, 1, whitePixel);
    // A soft round dot for particles without a picture of their own.
    std::vector<uint8_t> pixels(PARTICLE_DOT_SIZE * PARTICLE_DOT_SIZE * 4);
    for (int y = 0; y < PARTICLE_DOT_SIZE; ++y) {
        for (int x = 0; x < PARTICLE_DOT_SIZE; ++x) {
            // Pixel centres are mapped to -1..1, so `a` is about 1 in the middle and 0 from the
            // circle's edge outwards, the corners included. The cubic below eases both ends:
            // halfway out a is 0.5, which gives 0.25 * 2 = 0.5 and an alpha of 128.
            float dx = (float(x) + 0.5f) / PARTICLE_DOT_SIZE * 2.0f - 1.0f;
            float dy = (float(y) + 0.5f) / PARTICLE_DOT_SIZE * 2.0f - 1.0f;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &pixels[size_t(y * PARTICLE_DOT_SIZE + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
    }
    Dot = Texture::Create(PARTICLE_DOT_SIZE, PARTICLE_DOT_SIZE, ETextureFormat::RGBA8, true);
    if (Dot) Dot->Update(0, 0, PARTICLE_DOT_SIZE, PARTICLE_DOT_SIZE, pixels.data());

    glGenTextures(1, &NoShadow);
    glBindTexture(GL_TEXTURE_2D, NoShadow);
    // The largest depth value reads as 1.0, and the comparison below is "reference <= stored", so
    // each lookup says lit.
    GLuint far = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    // Without this the default filter would expect mipmaps, and a texture without them is
    // incomplete and cannot be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenBuffers(1, &InstanceVbo);
    // The batch is given the address of Quad and the id of White, so both are made before this
    // point, and Quad must stay where it is.
    ok = Quads.Init(&Quad, White ? White->Id() : 0) && ok;
    Canvas = std::make_unique<Canvas2D>(Quads);
    // Room for a usual scene up front; these lists are cleared and refilled each frame and keep
    // their memory, so they seldom allocate.
    Instances.reserve(2048);
    Opaque.reserve(2048);
    Clear.reserve(256);
    ShadowItems.reserve(2048);
    Points.reserve(64);
    Drawing.reserve(16);
    Cameras.reserve(8);
    return ok && White && Dot;
}

// Looks up where the lit program keeps its uniforms. Locations belong to one linked program, so
// this has to run again after each successful build of Lit. The list fills LitUniforms by position
// and must follow its declaration order.
void Renderer::Impl::FindLitUniforms() {
    auto find = [&](const char* name) { return Lit.Uniform(name); };
    U = LitUniforms{find("u_ViewProj"),   find("u_Texture"),    find("u_ShadowMap"),     find("u_ShadowMatrix"),
                    find("u_Shadow"),     find("u_ShadowFade"), find("u_CameraPos"),     find("u_LightDir"),
                    find("u_LightColor"), find("u_AmbientSky"), find("u_AmbientGround"), find("u_PointCount"),
                    find("u_PointPos"),   find("u_PointColor"), find("u_Fog"),           find("u_FogRange"),
                    find("u_Highlight")};
}

void Renderer::Impl::Release() {
    // Overlays let go of their textures first, while the GL context and this renderer are still
    // there, and are then forgotten: an overlay has to be added again to the next renderer.
    for (auto& entry : Overlays)
        entry.second->ReleaseTextures();
    Overlays.clear();
    for (GpuMesh& g : Meshes) {
        glDeleteVertexArrays(1, &g.Vao);
        glDeleteBuffers(1, &g.Vbo);
        glDeleteBuffers(1, &g.Ibo);
    }
    Meshes.clear();
    MeshIndex.clear();
    Textures.clear();
    White.reset();
    Dot.reset();
    if (NoShadow) glDeleteTextures(1, &NoShadow);
    if (InstanceVbo) glDeleteBuffers(1, &InstanceVbo);
    if (SkyVao) glDeleteVertexArrays(1, &SkyVao);
    NoShadow = InstanceVbo = SkyVao = 0;
    Quads.Release();
    ShadowMap.Release();
    Target.Release();
    Lit.Release();
    Fallback.Release();
    Depth.Release();
    Quad.Release();
    Sky.Release();
}

// ---------------------------------------------------------------------------------------------------------------
// Resources

uint32_t Renderer::Impl::MeshFor(const engine::Mesh* mesh) {
    // Uploads a mesh on first use and returns its index in Meshes. The copy is found by serial, so
    // changing the vertices of an uploaded mesh has no effect on screen while its serial stays the
    // same.
    auto it = MeshIndex.find(mesh->Serial());
    if (it != MeshIndex.end()) return it->second;
    // Faces are flat (the fragment program finds each facet's normal), so corners that share a position and a
    // texture coordinate become one vertex: a third of the vertex work of a faceted mesh.
    struct Vertex {
        Vector3 P;
        Vector2 UV;
        // Exact comparison: corners merge when position and texture coordinate are equal to the
        // last bit of value, not when they are merely close.
        bool operator==(const Vertex&) const = default;
    };
    struct VertexHash {
        size_t operator()(const Vertex& v) const {
            const float f[5] = {v.P.x, v.P.y, v.P.z, v.UV.x, v.UV.y};
            size_t h = 1469598103934665603ull;
            // Each number is mixed into the result of those before it, so the same values in
            // another order, such as x and y swapped, normally hash differently.
            for (float x : f)
                h = (h ^ std::hash<float>()(x)) * 1099511628211ull;
            return h;
        }
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::unordered_map<Vertex, uint32_t, VertexHash> shared;
    indices.reserve(mesh->Indices.size());
    for (uint32_t index : mesh->Indices) {
        if (index >= mesh->Positions.size()) continue;
        // A mesh with fewer texture coordinates than positions gets (0, 0) for the rest.
        Vertex v{mesh->Positions[index], index < mesh->Uvs.size() ? mesh->Uvs[index] : Vector2(0.0f)};
        // If the corner is known, emplace adds nothing and returns the entry it has, so
        // `it->second` is the right index either way. Two triangles forming a quad bring six
        // indices and leave four vertices when their shared corners match.
        auto [it, added] = shared.emplace(v, uint32_t(vertices.size()));
        if (added) vertices.push_back(v);
        indices.push_back(it->second);
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.Vao);
    glGenBuffers(1, &g.Vbo);
    glGenBuffers(1, &g.Ibo);
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(Shaders::POSITION);
    glEnableVertexAttribArray(Shaders::UV);
    glVertexAttribPointer(Shaders::POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(Shaders::UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, UV)));
    // The instance columns are only switched on here and told to advance once per instance. Their
    // pointers are set in DrawRun, since each batch starts at another place in the instance
    // buffer.
    for (unsigned k = 0; k < Shaders::INSTANCE_COLUMNS; ++k) {
        glEnableVertexAttribArray(Shaders::INSTANCE_MODEL + k);
        glVertexAttribDivisor(Shaders::INSTANCE_MODEL + k, 1);
    }
    // The index buffer binding is stored in the vertex array, so it must be bound while g.Vao is,
    // and must not be unbound before the vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.IndexCount = GLsizei(indices.size());
    // Callers keep the index and not a pointer, because this push can move the whole vector in the
    // middle of Collect.
    Meshes.push_back(g);
    MeshIndex.emplace(mesh->Serial(), uint32_t(Meshes.size() - 1));
    return uint32_t(Meshes.size() - 1);
}

const Texture* Renderer::Impl::TextureFor(const Sprite* sprite) {
    if (!sprite) return nullptr;
    auto it = Textures.find(sprite->Serial());
    if (it != Textures.end()) return it->second.get();
    std::unique_ptr<Texture> t = Texture::FromSprite(*sprite);
    if (!t) Log::Error("Picture \"" + sprite->Path() + "\" cannot be uploaded: drawing it plain");
    const Texture* raw = t.get();
    // Stored even when null; see Textures.
    Textures.emplace(sprite->Serial(), std::move(t));
    return raw;
}

GLuint Renderer::Impl::TextureId(const Sprite* sprite) {
    const Texture* t = TextureFor(sprite);
    // No picture and a failed one look the same: the surface shows its plain colour through the
    // white pixel.
    return t ? t->Id() : (White ? White->Id() : 0);
}

const Texture* Renderer::TextureFor(const Sprite* sprite) {
    return m_Impl->TextureFor(sprite);
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

void Renderer::AddOverlay(IRenderOverlay* overlay, int sortOrder) {
    if (!overlay) return;
    for (auto& entry : m_Impl->Overlays) {
        // Adding an overlay twice keeps its first place; to change its sort order, remove it
        // before adding it again.
        if (entry.second == overlay) return;
    }
    // upper_bound puts a newcomer behind those of equal order: with 0, 10, 10 in the list, another
    // 10 goes to the end and is drawn last, on top.
    auto at = std::upper_bound(m_Impl->Overlays.begin(), m_Impl->Overlays.end(), sortOrder,
                               [](int order, const auto& entry) { return order < entry.first; });
    m_Impl->Overlays.insert(at, {sortOrder, overlay});
}

void Renderer::RemoveOverlay(IRenderOverlay* overlay) {
    auto& list = m_Impl->Overlays;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.second == overlay; }),
               list.end());
}

void Renderer::SetViewCovered(bool covered) {
    m_Impl->ViewCovered = covered;
}

void Renderer::SetHighlightColor(const Color& color) {
    m_Impl->Highlight = color;
}

bool Renderer::SetLitShader(const std::string& vertexSource, const std::string& fragmentSource) {
    m_Impl->LitCustom = true;
    if (!m_Impl->Lit.Build("lit", vertexSource, fragmentSource)) {
        // With the broken program gone, meshes are drawn with the fallback program until a later
        // call succeeds or RestoreLitShader runs.
        m_Impl->Lit.Release();
        return false;
    }
    m_Impl->FindLitUniforms();
    return true;
}

void Renderer::RestoreLitShader() {
    if (!m_Impl->LitCustom) return;
    m_Impl->LitCustom = false;
    m_Impl->Lit.Build("lit", Shaders::LIT_VERTEX, Shaders::LIT_FRAGMENT);
    m_Impl->FindLitUniforms();
}

const RenderStats& Renderer::Stats() const {
    return m_Impl->Stats;
}

int Renderer::DrawCallsLastFrame() const {
    return m_Impl->Stats.DrawCalls;
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void Renderer::Impl::GatherLights() {
    Sun = nullptr;
    // Starting below zero lets even a black directional light count as the sun when there is no
    // other. On a tie the first one found stays.
    float brightest = -1.0f;
    ComponentSet<Light>& lights = Light::Enabled();
    for (size_t i = 0; i < lights.Size(); ++i) {
        Light* l = lights.At(i);
        if (!l || l->Type != ELightType::Directional) continue;
        // Intensity times the sum of the channels: a white light at 1.0 scores 3.0 and beats a
        // tint of (0.5, 0.5, 0.4) at 2.0, which scores 2.8.
        float power = l->Intensity * (l->Tint.r + l->Tint.g + l->Tint.b);
        if (power > brightest) {
            brightest = power;
            Sun = l;
        }
    }
    // From here until the end of the frame Settings is not null, which UseLit and DrawSky rely on.
    Settings = RenderSettings::Active();
    if (!Settings) Settings = &RenderSettings::Defaults();
}

void Renderer::Render() {
    Impl& r = *m_Impl;
    r.Stats = RenderStats{};
    r.Quads.ResetCounters();
    int screenW = Screen::Width(), screenH = Screen::Height();
    const QualitySettings& q = Quality::Current();
    r.GatherLights();

    r.Cameras.clear();
    ComponentSet<Camera>& cameras = Camera::Enabled();
    for (size_t i = 0; i < cameras.Size() && !r.ViewCovered; ++i) {
        if (cameras.At(i)) r.Cameras.push_back(cameras.At(i));
    }
    // By depth, keeping the order of equal ones (a handful of cameras: insertion is enough).
    for (size_t i = 1; i < r.Cameras.size(); ++i) {
        // The strict comparison stops at equal depths, so such cameras are drawn in the order of
        // the set.
        for (size_t j = i; j > 0 && r.Cameras[j]->Depth() < r.Cameras[j - 1]->Depth(); --j)
            std::swap(r.Cameras[j], r.Cameras[j - 1]);
    }
    r.Stats.Cameras = int(r.Cameras.size());

    float scale = std::clamp(q.ResolutionScale, 0.25f, 1.0f);
    // A screen 1080 px wide at a scale of 0.7 gives 756 px. The lower limit of 1 keeps a
    // minimised, zero-sized window from asking for an empty target.
    int viewW = std::max(1, int(std::lround(float(screenW) * scale)));
    int viewH = std::max(1, int(std::lround(float(screenH) * scale)));
    // The detour through a target is needed only for another resolution or for multisampling;
    // otherwise cameras draw straight to the screen.
    bool offscreen = (viewW != screenW || viewH != screenH || q.Msaa > 0) && !r.Cameras.empty();
    if (offscreen && r.TargetOk) {
        offscreen = r.Target.Ensure(viewW, viewH, q.Msaa);
        r.TargetOk = offscreen;
    } else {
        offscreen = false;
    }
    // Without a target the view is drawn at full screen size, since nothing would scale a smaller
    // picture up.
    if (!offscreen) {
        viewW = screenW;
        viewH = screenH;
    }
    r.ShadowsThisFrame = false;
    for (size_t i = 0; i < r.Cameras.size(); ++i) {
        if (offscreen) {
            // Bound again for each camera, because world overlays run in between and may have
            // bound something else.
            r.Target.Bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        r.DrawCamera(*r.Cameras[i], screenW, screenH, viewW, viewH, i == 0);
    }
    // Before the screen overlays, so that the GUI is drawn at full resolution over the scaled view
    // and is not covered by it.
    if (offscreen) r.Target.Resolve(screenW, screenH);
    r.DrawScreenOverlays(screenW, screenH);
    // Lines last one frame. They are dropped even when no camera drew them, or they would pile up
    // while the view is covered.
    DebugLines::Clear();
    // The quad batch counts its own draw calls; meshes and the sky were counted in Stats as they
    // were drawn.
    r.Stats.DrawCalls += r.Quads.DrawCalls();

    // GL can hold several error flags and returns one per call, so the loop empties them. Each is
    // counted, but only the first in the renderer's life is logged, as a repeating error would
    // flood the log.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (!r.ErrorReported) Log::Error("OpenGL error " + std::to_string(unsigned(e)) + " while drawing the frame");
        r.ErrorReported = true;
        ++r.Stats.GLErrors;
    }
}

void Renderer::Impl::DrawCamera(Camera& camera, int screenW, int screenH, int viewW, int viewH, bool first) {
    (void)screenW;
    (void)screenH;
    const Transform& t = camera.GetTransform();
    Vector3 eye = t.Position(), forward = t.Forward();
    glm::mat4 viewProj = camera.ViewProjection();
    Plane planes[6];
    FrustumPlanes(viewProj, planes);

    // Instance numbers hold for one camera: the array is rebuilt here and uploaded again before
    // this camera draws.
    Instances.clear();
    Collect(camera, planes, eye, forward);
    const QualitySettings& q = Quality::Current();
    // At most one shadow pass succeeds per frame. Without a valid lit program it is skipped, as
    // the fallback path does not use the map.
    bool shadows = q.ShadowMapSize > 0 && Sun && Sun->Shadows && !ShadowsThisFrame && Lit.IsValid();
    // The shadow pass adds its casters' instances and sends everything at once.
    if (!shadows || !RenderShadows(camera, viewW, viewH)) UploadInstances();

    glViewport(0, 0, viewW, viewH);
    // glClear obeys the scissor box and the write masks, so whatever earlier drawing left set
    // would make it clear only part of the target.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (camera.ClearFlags() == ECameraClear::Color) {
        Color c = camera.BackgroundColor();
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags() == ECameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // The solid world, batch by batch.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Meshes wind their fronts clockwise, the opposite of GL's default; without this line the
    // culling would remove the outsides.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    UseLit(viewProj, camera);
    // Items with equal keys lie side by side after the sort and were given consecutive instances,
    // so each run is one draw: keys A, A, A, B make two calls with 3 and 1 instances.
    for (size_t i = 0; i < Opaque.size();) {
        size_t end = i + 1;
        while (end < Opaque.size() && Opaque[end].Key == Opaque[i].Key)
            ++end;
        const DrawItem& item = Opaque[i];
        if (item.DoubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, item.Texture);
        DrawRun(Meshes[item.MeshIndex], item.Instance, uint32_t(end - i), false);
        i = end;
    }
    glEnable(GL_CULL_FACE);
    // The sky comes after the solid world so that the depth test can spare the pixels already
    // covered. A camera that does not clear its colour gets none, as it would paint over the
    // picture beneath.
    if (camera.ClearFlags() == ECameraClear::Color) DrawSky(camera, viewProj);

    // See-through things from far to near, then the overlays placed in the world.
    DrawClear(camera, viewProj);
    if (!Overlays.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        Canvas->BeginPass(viewProj, viewW, viewH);
        // The loop runs over a copy, since an overlay may add or remove overlays while it draws.
        // Removed ones are skipped by the check below, and added ones wait for the next pass.
        Drawing.clear();
        for (auto& entry : Overlays)
            Drawing.push_back(entry.second);
        for (IRenderOverlay* overlay : Drawing) {
            if (!IsOverlay(overlay)) continue;
            overlay->DrawWorld(*Canvas, camera);
            // Flushing after each overlay keeps their order and leaves nothing queued under the
            // next one's transform.
            Canvas->Flush();
            Canvas->ResetTransform();
        }
        Canvas->EndPass();
        glDepthMask(GL_TRUE);
    }
    // Debug lines appear in the lowest camera's view only.
    if (first && !DebugLines::Lines().empty()) DrawDebugLines(viewProj);
}

void Renderer::Impl::Collect(const Camera& camera, const Plane planes[6], const Vector3& eye, const Vector3& forward) {
    Opaque.clear();
    Clear.clear();
    uint32_t mask = camera.CullingMask();
    ComponentSet<MeshRenderer>& renderers = MeshRenderer::Enabled();
    uint32_t order = 0;
    for (size_t i = 0; i < renderers.Size(); ++i) {
        const MeshRenderer* r = renderers.At(i);
        // Each layer is one bit of the camera's mask: layer 3 tests bit value 8.
        if (!r || !r->GetMesh() || !(mask & (1u << r->GetObject()->Layer()))) continue;
        if (!SphereVisible(planes, r->WorldCenter(), r->WorldRadius())) continue;
        const engine::Mesh* mesh = r->GetMesh();
        const Material* material = r->GetMaterial() ? r->GetMaterial() : &Material::Default();
        if (mesh->IsFallback()) material = &Material::Fallback();
        DrawItem item;
        item.Kind = DrawItem::Mesh;
        item.What = r;
        item.MeshIndex = MeshFor(mesh);
        item.Texture = TextureId(material->Texture);
        item.DoubleSided = material->DoubleSided;
        // Distance along the view direction rather than to the eye, so things side by side on a
        // plane facing the camera sort as equally far.
        item.Depth = Math::Dot(r->WorldCenter() - eye, forward);
        item.Order = order++;
        // Bit 63 holds the sidedness, bits 32 to 62 the mesh and the low 32 bits the picture: mesh
        // 3 with texture 7, single-sided, is 0x0000000300000007. Colour is not part of it, as it
        // travels with the instance.
        item.Key = (uint64_t(item.DoubleSided) << 63) | (uint64_t(item.MeshIndex) << 32) | item.Texture;
        // The small margin below 1 keeps a rounding error in alpha from moving a solid object to
        // the slower see-through queue.
        if (material->IsTransparent() || r->GetColor().a < 0.999f) {
            Clear.push_back(item);
        } else {
            Opaque.push_back(item);
        }
    }
    // Within a batch near things first, so that the depth test spares the shading of what they hide.
    std::sort(Opaque.begin(), Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Key != b.Key) return a.Key < b.Key;
        return a.Depth != b.Depth ? a.Depth < b.Depth : a.Order < b.Order;
    });
    for (DrawItem& item : Opaque) {
        // Instances are added after the sort, because DrawRun needs those of a batch to be next to
        // each other in the buffer.
        item.Instance = uint32_t(Instances.size());
        const MeshRenderer* r = static_cast<const MeshRenderer*>(item.What);
        AddInstance(*r, r->GetMesh()->IsFallback() ? Material::Fallback()
                                                   : (r->GetMaterial() ? *r->GetMaterial() : Material::Default()));
    }
    // Counted before billboards and particles join, so this is meshes alone. An object seen by two
    // cameras counts twice.
    Stats.Objects += int(Opaque.size() + Clear.size());

    // Billboards and particle systems join the see-through queue.
    ComponentSet<Billboard>& billboards = Billboard::Enabled();
    for (size_t i = 0; i < billboards.Size(); ++i) {
        const Billboard* b = billboards.At(i);
        if (!b || !(mask & (1u << b->GetObject()->Layer()))) continue;
        Vector3 p = b->GetTransform().Position();
        Vector2 size = b->WorldSize();
        if (!SphereVisible(planes, p, std::max(size.x, size.y))) continue;
        DrawItem item;
        item.Kind = DrawItem::Picture;
        item.What = b;
        item.Depth = Math::Dot(p - eye, forward);
        item.Order = order++;
        Clear.push_back(item);
    }
    ComponentSet<ParticleSystem>& systems = AnimationSystem::Instance().ParticleSystems();
    for (size_t i = 0; i < systems.Size(); ++i) {
        const ParticleSystem* s = systems.At(i);
        // Particle systems are not tested against the view, so one behind the camera still has its
        // quads built.
        if (!s || s->ParticleCount() == 0 || !(mask & (1u << s->GetObject()->Layer()))) continue;
        DrawItem item;
        item.Kind = DrawItem::Particles;
        item.What = s;
        item.Depth = Math::Dot(s->GetTransform().Position() - eye, forward);
        item.Order = order++;
        Clear.push_back(item);
    }
    std::sort(Clear.begin(), Clear.end(), [](const DrawItem& a, const DrawItem& b) {
        // Blending needs what is behind to be drawn first, so the farthest comes first; the order
        // of collection settles ties and keeps them from flickering between frames.
        return a.Depth != b.Depth ? a.Depth > b.Depth : a.Order < b.Order;
    });
    for (DrawItem& item : Clear) {
        // Only meshes use instance data; billboards and particles become quads in DrawClear. These
        // instances follow the solid ones in the same array.
        if (item.Kind != DrawItem::Mesh) continue;
        item.Instance = uint32_t(Instances.size());
        const MeshRenderer* r = static_cast<const MeshRenderer*>(item.What);
        AddInstance(*r, r->GetMaterial() ? *r->GetMaterial() : Material::Default());
    }
}

void Renderer::Impl::AddInstance(const MeshRenderer& r, const Material& m) {
    InstanceData d;
    const glm::mat4& world = r.WorldMatrix();
    for (int c = 0; c < 4; ++c)
        d.Model[c] = world[c];
    const Color& tint = r.GetColor();
    // Colours multiply, so a material alpha of 0.5 with a tint alpha of 0.5 gives 0.25.
    Color c{m.Color.r * tint.r, m.Color.g * tint.g, m.Color.b * tint.b, m.Color.a * tint.a};
    d.Color = glm::vec4(c.r, c.g, c.b, c.a);
    d.Emission = glm::vec4(m.Emission.r, m.Emission.g, m.Emission.b, 0.0f);
    // A shininess of -1 tells the shader that the surface is unlit.
    d.Params = glm::vec4(m.Unlit ? -1.0f : m.Shininess, r.IsHighlighted() ? 1.0f : 0.0f, m.Tiling.x, m.Tiling.y);
    // The first call freezes the anchor where the object stands now; from then on it stays the
    // same while the world matrix follows the object.
    const Vector3& anchor = r.LaidOrigin();
    d.Laid = glm::vec4(anchor.x, anchor.y, anchor.z, m.WorldSize);
    Instances.push_back(d);
}

bool Renderer::Impl::RenderShadows(const Camera& camera, int viewW, int viewH) {
    const QualitySettings& q = Quality::Current();
    // This exit comes before any instance is added, so DrawCamera can upload what Collect left.
    if (!ShadowMap.Ensure(q.ShadowMapSize)) return false;
    // A sphere around the part of the view that gets shadows.
    const Transform& t = camera.GetTransform();
    // Shadows end at the camera's far plane if that is nearer. The sphere's centre lies halfway
    // along the view and its radius reaches the far corners: 25 m at 60 degrees and 16:9 gives
    // half sizes of 14.4 and 25.7 m and a radius of about 32 m.
    float distance = std::min(q.ShadowDistance, camera.FarClip());
    float halfH = distance * std::tan(camera.FieldOfView() * Math::DEG2RAD * 0.5f);
    float halfW = halfH * camera.Aspect();
    float radius = std::sqrt(halfW * halfW + halfH * halfH + distance * distance * 0.25f);
    Vector3 center = t.Position() + t.Forward() * (distance * 0.5f);
    ShadowMap.Fit(center, radius, Sun->Direction());

    ShadowItems.clear();
    uint32_t mask = camera.CullingMask();
    ComponentSet<MeshRenderer>& renderers = MeshRenderer::Enabled();
    const Vector3& dir = ShadowMap.Direction();
    for (size_t i = 0; i < renderers.Size(); ++i) {
        const MeshRenderer* r = renderers.At(i);
        if (!r || !r->GetMesh() || !r->CastsShadows() || !(mask & (1u << r->GetObject()->Layer()))) continue;
        const Material* material = r->GetMaterial() ? r->GetMaterial() : &Material::Default();
        // Only solid, lit surfaces cast: see-through and unlit ones are left out whatever their
        // CastShadows says.
        if (material->IsTransparent() || material->Unlit || r->GetColor().a < 0.999f) continue;
        Vector3 offset = r->WorldCenter() - ShadowMap.Center();
        // `along` is how far the object lies down the light's path from the sphere's centre. Past
        // the far side its shadow falls away from the view; on the sun's side it still counts up
        // to Reach beyond the sphere.
        float along = Math::Dot(offset, dir);
        float rr = r->WorldRadius();
        if (along > radius + rr || along < -(radius + ShadowMap.Reach() + rr)) continue;
        // What remains is the distance sideways from the light's axis: with a radius of 32 m, a
        // caster of radius 1 m is dropped when it is more than 33 m off.
        if (Math::Magnitude(offset - dir * along) > radius + rr) continue;
        DrawItem item;
        item.What = r;
        item.MeshIndex = MeshFor(r->GetMesh());
        // Picture and sidedness do not matter for depth alone, so batches form by mesh and are
        // larger than in the colour pass.
        item.Key = item.MeshIndex;
        item.Order = uint32_t(i);
        ShadowItems.push_back(item);
    }
    std::sort(ShadowItems.begin(), ShadowItems.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.Key != b.Key ? a.Key < b.Key : a.Order < b.Order; });
    for (DrawItem& item : ShadowItems) {
        item.Instance = uint32_t(Instances.size());
        // Colour is not written in this pass, so any material will do and only the placement
        // counts.
        AddInstance(*static_cast<const MeshRenderer*>(item.What), Material::Default());
    }
    // Sends the camera's instances and the casters together. Uploading again later would replace
    // the buffer's contents, so the casters had to be added first.
    UploadInstances();

    // The camera may be drawing to the screen or to the offscreen target, so the binding is
    // remembered and put back after the pass.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    ShadowMap.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Both faces: thin walls and single-sided floors still cast, and the offset keeps surfaces off themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(Depth.Id());
    glUniformMatrix4fv(DepthViewProj, 1, GL_FALSE, &ShadowMap.ViewProjection()[0][0]);
    int before = Stats.DrawCalls;
    for (size_t i = 0; i < ShadowItems.size();) {
        size_t end = i + 1;
        while (end < ShadowItems.size() && ShadowItems[end].Key == ShadowItems[i].Key)
            ++end;
        DrawRun(Meshes[ShadowItems[i].MeshIndex], ShadowItems[i].Instance, uint32_t(end - i), true);
        i = end;
    }
    // DrawRun adds to the common counter, so the pass's share is the difference; these calls are
    // part of DrawCalls too.
    Stats.ShadowDrawCalls = Stats.DrawCalls - before;
    Stats.ShadowCasters = int(ShadowItems.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glViewport(0, 0, viewW, viewH);
    // Set only once the map is filled: UseLit reads it to decide whether to bind the map.
    ShadowsThisFrame = true;
    return true;
}

void Renderer::Impl::UploadInstances() {
    if (Instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
    if (Instances.size() > InstanceCapacity) {
        // Growing at least twofold keeps a slowly filling scene from resizing each frame: a
        // capacity of 100 becomes 200 for 120 instances, but 500 for 500.
        InstanceCapacity = std::max(Instances.size(), InstanceCapacity * 2);
    }
    // Passing no data gives the buffer fresh storage, so the driver need not wait for draws that
    // still read the old contents. The live part is then copied in.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(InstanceCapacity * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(Instances.size() * sizeof(InstanceData)), Instances.data());
}

void Renderer::Impl::UseLit(const glm::mat4& viewProj, const Camera& camera) {
    // The fallback program needs nothing but the camera's matrix, so the lighting below is
    // skipped.
    if (!Lit.IsValid()) {
        glUseProgram(Fallback.Id());
        glUniformMatrix4fv(FallbackViewProj, 1, GL_FALSE, &viewProj[0][0]);
        return;
    }
    glUseProgram(Lit.Id());
    glUniformMatrix4fv(U.ViewProj, 1, GL_FALSE, &viewProj[0][0]);
    // Pictures are read from texture unit 0 and the shadow map from unit 1; the bindings below and
    // in the draw loops must match.
    glUniform1i(U.Texture, 0);
    glUniform1i(U.ShadowMap, 1);
    Vector3 eye = camera.GetTransform().Position();
    glUniform3f(U.CameraPos, eye.x, eye.y, eye.z);

    const QualitySettings& q = Quality::Current();
    // Direction points the way the light travels, so it is turned round for the shader. Without a
    // sun, up keeps the vector at unit length and the black colour removes its light.
    Vector3 toSun = Sun ? -Math::Normalize(Sun->Direction()) : Math::UP;
    Vector3 sunColor = Sun ? Rgb(Sun->Tint, Sun->Intensity) : Vector3(0.0f);
    glUniform3f(U.LightDir, toSun.x, toSun.y, toSun.z);
    glUniform3f(U.LightColor, sunColor.x, sunColor.y, sunColor.z);
    Vector3 sky = Rgb(Settings->AmbientSky, Settings->AmbientIntensity);
    Vector3 ground = Rgb(Settings->AmbientGround, Settings->AmbientIntensity);
    glUniform3f(U.AmbientSky, sky.x, sky.y, sky.z);
    glUniform3f(U.AmbientGround, ground.x, ground.y, ground.z);

    glActiveTexture(GL_TEXTURE1);
    if (ShadowsThisFrame) {
        glBindTexture(GL_TEXTURE_2D, ShadowMap.Texture());
        glUniformMatrix4fv(U.ShadowMatrix, 1, GL_FALSE, &ShadowMap.TextureMatrix()[0][0]);
        float texel = 1.0f / float(ShadowMap.Size());
        // The map spans twice the radius: 64 m over 1024 texels is 0.0625 m each, so a surface is
        // pushed out by about 0.094 m along its normal. That keeps it from shading itself.
        float texelWorld = 2.0f * ShadowMap.Radius() * texel;
        glUniform4f(U.Shadow, 1.0f, texel, float(q.ShadowTaps), texelWorld * SHADOW_NORMAL_OFFSET);
        // Shadows fade over the last fifth of their distance, from 20 to 25 m at the Normal level,
        // instead of ending in a hard line.
        glUniform2f(U.ShadowFade, q.ShadowDistance * 0.8f, q.ShadowDistance);
    } else {
        // The shader's shadow sampler still needs a depth texture with comparison on its unit,
        // even when the first number of u_Shadow is 0.
        glBindTexture(GL_TEXTURE_2D, NoShadow);
        glUniform4f(U.Shadow, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    glActiveTexture(GL_TEXTURE0);

    // The lamps nearest to the camera (by how close their reach comes).
    Points.clear();
    ComponentSet<Light>& lights = Light::Enabled();
    for (size_t i = 0; i < lights.Size(); ++i) {
        Light* l = lights.At(i);
        if (!l || l->Type != ELightType::Point || l->Range <= 0.0f || l->Intensity <= 0.0f) continue;
        // A lamp 10 m away with a range of 8 scores 2 and beats one 5 m away with a range of 2,
        // which scores 3. The score is negative when the camera stands within reach.
        Points.push_back({Math::Distance(l->GetTransform().Position(), eye) - l->Range, l});
    }
    size_t count = std::min(Points.size(), size_t(std::clamp(q.MaxPointLights, 0, Shaders::MAX_POINT_LIGHTS)));
    // Only the first `count` entries need to be in order; the rest are not read. The limit also
    // keeps the arrays below from overflowing.
    std::partial_sort(Points.begin(), Points.begin() + ptrdiff_t(count), Points.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    float pos[Shaders::MAX_POINT_LIGHTS * 4] = {};
    float col[Shaders::MAX_POINT_LIGHTS * 3] = {};
    for (size_t i = 0; i < count; ++i) {
        const Light* l = Points[i].second;
        Vector3 p = l->GetTransform().Position();
        Vector3 c = Rgb(l->Tint, l->Intensity);
        pos[i * 4 + 0] = p.x;
        pos[i * 4 + 1] = p.y;
        pos[i * 4 + 2] = p.z;
        pos[i * 4 + 3] = l->Range;
        col[i * 3 + 0] = c.x;
        col[i * 3 + 1] = c.y;
        col[i * 3 + 2] = c.z;
    }
    glUniform1i(U.PointCount, GLint(count));
    // The arrays are sent at full length with zeros at the end, and u_PointCount tells how many
    // lamps are real.
    glUniform4fv(U.PointPos, Shaders::MAX_POINT_LIGHTS, pos);
    glUniform3fv(U.PointColor, Shaders::MAX_POINT_LIGHTS, col);

    glUniform4f(U.Fog, Settings->FogColor.r, Settings->FogColor.g, Settings->FogColor.b, Settings->Fog ? 1.0f : 0.0f);
    glUniform2f(U.FogRange, Settings->FogStart, Settings->FogEnd);
    // Swings between 0.06 and 0.38, so the glow never goes out fully while an object is
    // highlighted.
    float pulse = 0.22f + 0.16f * std::sin(Time::RealTime() * 6.2831853f * HIGHLIGHT_HZ);
    glUniform4f(U.Highlight, Highlight.r, Highlight.g, Highlight.b, pulse);
}

void Renderer::Impl::DrawRun(const GpuMesh& mesh, uint32_t first, uint32_t count, bool shadowPass) {
    glBindVertexArray(mesh.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
    for (unsigned k = 0; k < Shaders::INSTANCE_COLUMNS; ++k) {
        // GL ES 3.0 cannot start a draw at a given instance, so the attribute pointers are moved
        // to the run instead: for first = 10, column 2 starts at 10 * 128 + 2 * 16 = 1312 bytes.
        size_t offset = size_t(first) * sizeof(InstanceData) + k * sizeof(glm::vec4);
        glVertexAttribPointer(Shaders::INSTANCE_MODEL + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    glBindVertexArray(0);
    ++Stats.DrawCalls;
    // Shadow triangles are left out, so the count tells what the cameras show.
    if (!shadowPass) Stats.Triangles += int(mesh.IndexCount / 3) * int(count);
}

void Renderer::Impl::DrawSky(const Camera& camera, const glm::mat4& viewProj) {
    if (!Settings->Sky || !Sky.IsValid()) return;
    // Takes points on the screen back into the world, which gives the shader the direction of view
    // for each pixel.
    glm::mat4 inverse = glm::inverse(viewProj);
    Vector3 eye = camera.GetTransform().Position();
    Vector3 toSun = Sun ? -Math::Normalize(Sun->Direction()) : Math::UP;
    // The glow uses the sun's tint with SunGlow and not its Intensity, so a brighter sun does not
    // widen or wash out the halo by itself.
    Vector3 sunColor = Sun ? Rgb(Sun->Tint, std::clamp(Settings->SunGlow, 0.0f, 2.0f)) : Vector3(0.0f);
    const Color& horizon = Settings->SkyHorizon;
    const Color& zenith = Settings->SkyZenith;
    glUseProgram(Sky.Id());
    glUniformMatrix4fv(SkyU.InverseViewProj, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(SkyU.CameraPos, eye.x, eye.y, eye.z);
    glUniform3f(SkyU.Horizon, horizon.r, horizon.g, horizon.b);
    glUniform3f(SkyU.Zenith, zenith.r, zenith.g, zenith.b);
    // Keeps an exponent of zero or less, set in scene data, from spoiling the gradient.
    glUniform1f(SkyU.Exponent, std::max(Settings->SkyExponent, 0.05f));
    glUniform3f(SkyU.SunDir, toSun.x, toSun.y, toSun.z);
    glUniform3f(SkyU.SunColor, sunColor.x, sunColor.y, sunColor.z);
    // The sky must not write depth, or it could hide see-through things drawn after it. Culling is
    // off so that the triangle's winding does not matter.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++Stats.DrawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void Renderer::Impl::DrawClear(const Camera& camera, const glm::mat4& viewProj) {
    if (Clear.empty()) return;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.3 drawn over 1.0 gives
    // 0.3 + 1.0 * 0.7 = 1.0.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are tested against the solid world but leave no depth, so they do not cut
    // holes into each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    Quads.SetMatrix(viewProj);
    Quads.SetLines(false);
    bool litBound = false;
    // Pictures that must show through walls come last, with the depth test off.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // Quads wait in the batch until flushed, so those of the first pass must go out before
            // the depth test is turned off for the second.
            Quads.Flush();
            glDisable(GL_DEPTH_TEST);
        }
        for (const DrawItem& item : Clear) {
            bool onTop = item.Kind == DrawItem::Picture && !static_cast<const Billboard*>(item.What)->DepthTest;
            if (onTop != (pass == 1)) continue;
            if (item.Kind == DrawItem::Mesh) {
                // Quads queued so far are farther away than this mesh, so they have to reach the
                // screen before it.
                Quads.Flush();
                if (!litBound) {
                    UseLit(viewProj, camera);
                    litBound = true;
                }
                // The uniforms stay with the program and are set once, but a flush may have
                // switched program and blending, so those are set again for each mesh.
                glUseProgram(Lit.IsValid() ? Lit.Id() : Fallback.Id());
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                if (item.DoubleSided) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                }
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, item.Texture);
                // One instance at a time: batching meshes with equal keys would break the order
                // from far to near.
                DrawRun(Meshes[item.MeshIndex], item.Instance, 1, false);
            } else {
                // Stays off until these quads are flushed, which happens before the next mesh
                // changes it.
                glDisable(GL_CULL_FACE);
                if (item.Kind == DrawItem::Picture) {
                    PushBillboard(*static_cast<const Billboard*>(item.What), camera);
                } else {
                    PushParticles(*static_cast<const ParticleSystem*>(item.What), camera);
                }
            }
        }
    }
    Quads.Flush();
    // The last particles may have been additive, and later users of the batch expect plain alpha
    // blending.
    Quads.SetBlend(EBlend::Alpha);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::PushBillboard(const Billboard& b, const Camera& camera) {
    const Transform& t = b.GetTransform();
    Vector3 right, up;
    // Taking the camera's own axes makes the picture parallel to the screen, rather than turned
    // towards the eye.
    if (b.FaceCamera) {
        right = camera.GetTransform().Right();
        up = camera.GetTransform().Up();
    } else {
        right = t.Right();
        up = t.Up();
    }
    Vector2 size = b.WorldSize();
    Vector2 pivot = b.Image ? b.Image->Pivot : Vector2(0.5f);
    // The pivot is the point of the picture that sits on the object's position: a size of (2, 1)
    // with pivot (0.5, 0) starts 1 m to the left and level with it, so the picture stands on that
    // point.
    Vector3 origin = t.Position() - right * (size.x * pivot.x) - up * (size.y * pivot.y);
    const Vector3 corners[4] = {origin, origin + right * size.x, origin + right * size.x + up * size.y,
                                origin + up * size.y};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quads.SetBlend(EBlend::Alpha);
    Quads.SetClampSampler(true);
    Quads.SetTexture(TextureId(b.Image));
    Quads.Quad(corners, uvs, PackColor(b.Tint));
}

void Renderer::Impl::PushParticles(const ParticleSystem& p, const Camera& camera) {
    const ParticleSettings& s = p.Settings();
    Vector3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    Quads.SetBlend(s.Additive ? EBlend::Additive : EBlend::Alpha);
    Quads.SetClampSampler(true);
    // Particles without a picture use the soft dot and not the white pixel, which would make them
    // hard squares.
    Quads.SetTexture(s.Texture ? TextureId(s.Texture) : (Dot ? Dot->Id() : 0));
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& particle : p.Particles()) {
        Vector3 c = p.WorldPosition(particle);
        float half = p.CurrentSize(particle) * 0.5f;
        // Half the size to each side, so a particle of 0.2 m reaches 0.1 m from its centre along
        // the camera's axes.
        Vector3 r = right * half, u2 = up * half;
        const Vector3 corners[4] = {c - r - u2, c + r - u2, c + r + u2, c - r + u2};
        Quads.Quad(corners, uvs, PackColor(p.CurrentColor(particle)));
    }
    Stats.Particles += int(p.ParticleCount());
}

void Renderer::Impl::DrawDebugLines(const glm::mat4& viewProj) {
    // Lines show through walls, as they are there to be seen.
    glDisable(GL_DEPTH_TEST);
    Quads.SetMatrix(viewProj);
    Quads.SetBlend(EBlend::Alpha);
    Quads.SetTexture(0);
    for (const DebugLine& line : DebugLines::Lines())
        Quads.Line(line.From, line.To, PackColor(line.Color));
    Quads.Flush();
    // Puts the batch back to quads, or the screen overlays would follow in line mode.
    Quads.SetLines(false);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Impl::DrawScreenOverlays(int w, int h) {
    if (Overlays.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The batch has already counted this frame's billboards and particles, so the overlays' share
    // is the difference.
    int before = Quads.DrawCalls();
    // Maps pixel (0, 0) to the bottom-left corner of clip space at (-1, -1), and (w, h) to (1, 1).
    Canvas->BeginPass(glm::orthoLH_NO(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f), w, h);
    Drawing.clear();
    for (auto& entry : Overlays)
        Drawing.push_back(entry.second);
    for (IRenderOverlay* overlay : Drawing) {
        if (!IsOverlay(overlay)) continue;
        overlay->DrawScreen(*Canvas);
        Canvas->Flush();
        Canvas->ResetTransform();
    }
    Canvas->EndPass();
    Stats.OverlayDrawCalls = Quads.DrawCalls() - before;
    // Restored for the next frame: a depth clear has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------------------------------------------
// Screenshots

void Renderer::RequestScreenshot(const std::string& path, unsigned frame) {
    m_Impl->ShotPath = path;
    m_Impl->ShotFrame = frame;
    // An empty path cancels a waiting request, and a new one replaces it, as there is room for
    // one.
    m_Impl->ShotPending = !path.empty();
    m_Impl->ShotFailed = false;
}

bool Renderer::ScreenshotPending() const {
    return m_Impl->ShotPending;
}
bool Renderer::ScreenshotFailed() const {
    return m_Impl->ShotFailed;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = Screen::Width();
    height = Screen::Height();
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are read tightly packed, which the copy below relies on when it works out where each
    // one starts.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // An error left over from earlier GL calls also ends up here and counts as a failure; Render
    // empties the flags at its end.
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first and pictures are stored top row first: with a height of
        // 3, row 0 of the result comes from row 2.
        std::copy_n(&raw[size_t(height - 1 - y) * row], row, &rgba[size_t(y) * row]);
    }
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // the screen is opaque
    return true;
}

void Renderer::EndFrame() {
    if (!m_Impl->ShotPending) return;
    // Frame 0 means the next chance. For other numbers the test is "not before", so a request for
    // a frame already past is served now.
    if (m_Impl->ShotFrame != 0 && Time::FrameCount() < m_Impl->ShotFrame) return;
    // Cleared before the attempt, so a failure is reported once through ShotFailed and not tried
    // again each frame.
    m_Impl->ShotPending = false;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        m_Impl->ShotFailed = true;
        Log::Error("Screenshot \"" + m_Impl->ShotPath + "\": the frame could not be read back");
        return;
    }
    if (!stbi_write_png(m_Impl->ShotPath.c_str(), w, h, 4, pixels.data(), w * 4)) {
        m_Impl->ShotFailed = true;
        Log::Error("Screenshot \"" + m_Impl->ShotPath + "\" could not be written");
        return;
    }
    Log::Info("Screenshot of frame " + std::to_string(Time::FrameCount()) + " written to \"" + m_Impl->ShotPath + "\"");
}

} // namespace engine
