#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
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

Renderer* s_Instance = nullptr;

constexpr float HIGHLIGHT_HZ = 1.2f;         // pulses per second
constexpr float SHADOW_NORMAL_OFFSET = 1.5f; // shadow-map texels a receiver is pushed out along its normal
constexpr int PARTICLE_DOT_SIZE = 32;        // px of the default particle picture

struct InstanceData {
    glm::vec4 model[4];
    glm::vec4 color;
    glm::vec4 emission;
    glm::vec4 params; // shininess, highlight, tiling u, tiling v
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// One mesh renderer to draw this frame, or one see-through thing to sort (mesh, billboard, particle system).
struct DrawItem {
    enum EKind : uint8_t { Mesh, Picture, Particles };
    uint64_t key = 0; // batch: mesh, picture and sidedness
    float depth = 0;  // m along the camera's view
    uint32_t order = 0;
    EKind kind = Mesh;
    const void* what = nullptr;
    uint32_t mesh = 0; // index into the GPU meshes (which may grow while a frame is collected)
    GLuint texture = 0;
    bool doubleSided = false;
    uint32_t instance = 0; // first instance in the frame's instance data
};

struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a view-projection, pointing inwards.
void FrustumPlanes(const glm::mat4& m, Plane out[6]) {
    glm::vec4 rows[4];
    for (int r = 0; r < 4; ++r)
        rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    glm::vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                      rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(p[i]));
        out[i] = Plane{glm::vec3(p[i]) / std::max(len, 1e-12f), p[i].w / std::max(len, 1e-12f)};
    }
}

bool SphereVisible(const Plane planes[6], const Vector3& c, float r) {
    for (int i = 0; i < 6; ++i) {
        if (Math::Dot(planes[i].n, c) + planes[i].d < -r) return false;
    }
    return true;
}

Vector3 Rgb(const Color& c, float k = 1.0f) {
    return Vector3(c.r, c.g, c.b) * k;
}

} // namespace

struct Renderer::Impl {
    Shader lit, fallback, depth, quad;
    bool litCustom = false;
    struct LitUniforms {
        int viewProj, texture, shadowMap, shadowMatrix, shadow, shadowFade, cameraPos, lightDir, lightColor;
        int ambientSky, ambientGround, pointCount, pointPos, pointColor, fog, fogRange, highlight;
    } u{};
    int fallbackViewProj = -1, depthViewProj = -1;

    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0; // instances the GPU buffer holds
    std::vector<InstanceData> instances;
    std::vector<GpuMesh> meshes;
    std::unordered_map<uint64_t, uint32_t> meshIndex;                // asset serial -> meshes
    std::unordered_map<uint64_t, std::unique_ptr<Texture>> textures; // sprite serial
    std::unique_ptr<Texture> white, dot;
    GLuint noShadow = 0; // a 1 x 1 depth texture that always passes, bound when there are no shadows
    QuadBatch quads;
    std::unique_ptr<Canvas2D> canvas;
    ShadowMap shadowMap;
    RenderTarget target;
    bool targetOk = true;

    std::vector<std::pair<int, IRenderOverlay*>> overlays;
    std::vector<IRenderOverlay*> drawing; // the overlays of this pass: one may remove itself while it draws
    std::vector<Camera*> cameras;
    std::vector<std::pair<float, Light*>> points;
    std::vector<DrawItem> opaque, clear, shadowItems;
    Color highlight{1.0f, 0.85f, 0.47f, 1.0f};

    std::string shotPath;
    unsigned shotFrame = 0;
    bool shotPending = false;
    bool shotFailed = false;
    RenderStats stats;
    bool errorReported = false;

    // This frame's lighting, shared by every camera.
    Light* sun = nullptr;
    bool shadowsThisFrame = false;
    const RenderSettings* settings = nullptr;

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
    void DrawClear(const Camera& camera, const glm::mat4& viewProj);
    void PushBillboard(const Billboard& b, const Camera& camera);
    void PushParticles(const ParticleSystem& p, const Camera& camera);
    void DrawDebugLines(const glm::mat4& viewProj);
    void DrawScreenOverlays(int w, int h);
    bool IsOverlay(const IRenderOverlay* overlay) const {
        for (const auto& entry : overlays) {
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
    if (s_Instance) return s_Instance;
    if (!Screen::HasGL()) return nullptr;
    s_Instance = new Renderer();
    if (!s_Instance->m->Init())
        Log::Error("The renderer could not make its GPU resources: parts of the view will miss");
    Service::Add(s_Instance);
    return s_Instance;
}

void Renderer::Uninstall() {
    if (!s_Instance) return;
    Service::Remove(s_Instance);
    if (s_Instance->m->shotPending) {
        Log::Error("The screenshot \"" + s_Instance->m->shotPath + "\" was not written: the run ended before frame " +
                   std::to_string(s_Instance->m->shotFrame));
    }
    s_Instance->m->Release(); // while Instance() still answers, so textures free themselves
    delete s_Instance;
    s_Instance = nullptr;
}

Renderer::Renderer() : m(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Impl::Init() {
    bool ok = quad.Build("quad", Shaders::QUAD_VERTEX, Shaders::QUAD_FRAGMENT);
    ok = fallback.Build("fallback", Shaders::PLACED_VERTEX, Shaders::FALLBACK_FRAGMENT) && ok;
    ok = depth.Build("depth", Shaders::PLACED_VERTEX, Shaders::DEPTH_FRAGMENT) && ok;
    lit.Build("lit", Shaders::LIT_VERTEX, Shaders::LIT_FRAGMENT);
    fallbackViewProj = fallback.Uniform("u_ViewProj");
    depthViewProj = depth.Uniform("u_ViewProj");
    FindLitUniforms();

    white = Texture::Create(1, 1, ETextureFormat::RGBA8, false);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    if (white) white->Update(0, 0, 1, 1, whitePixel);
    // A soft round dot for particles without a picture of their own.
    std::vector<uint8_t> pixels(PARTICLE_DOT_SIZE * PARTICLE_DOT_SIZE * 4);
    for (int y = 0; y < PARTICLE_DOT_SIZE; ++y) {
        for (int x = 0; x < PARTICLE_DOT_SIZE; ++x) {
            float dx = (float(x) + 0.5f) / PARTICLE_DOT_SIZE * 2.0f - 1.0f;
            float dy = (float(y) + 0.5f) / PARTICLE_DOT_SIZE * 2.0f - 1.0f;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &pixels[size_t(y * PARTICLE_DOT_SIZE + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
    }
    dot = Texture::Create(PARTICLE_DOT_SIZE, PARTICLE_DOT_SIZE, ETextureFormat::RGBA8, true);
    if (dot) dot->Update(0, 0, PARTICLE_DOT_SIZE, PARTICLE_DOT_SIZE, pixels.data());

    glGenTextures(1, &noShadow);
    glBindTexture(GL_TEXTURE_2D, noShadow);
    GLuint far = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenBuffers(1, &instanceVbo);
    ok = quads.Init(&quad, white ? white->Id() : 0) && ok;
    canvas = std::make_unique<Canvas2D>(quads);
    instances.reserve(2048);
    opaque.reserve(2048);
    clear.reserve(256);
    shadowItems.reserve(2048);
    points.reserve(64);
    drawing.reserve(16);
    cameras.reserve(8);
    return ok && white && dot;
}

void Renderer::Impl::FindLitUniforms() {
    auto find = [&](const char* name) { return lit.Uniform(name); };
    u = LitUniforms{find("u_ViewProj"),   find("u_Texture"),    find("u_ShadowMap"),     find("u_ShadowMatrix"),
                    find("u_Shadow"),     find("u_ShadowFade"), find("u_CameraPos"),     find("u_LightDir"),
                    find("u_LightColor"), find("u_AmbientSky"), find("u_AmbientGround"), find("u_PointCount"),
                    find("u_PointPos"),   find("u_PointColor"), find("u_Fog"),           find("u_FogRange"),
                    find("u_Highlight")};
}

void Renderer::Impl::Release() {
    for (auto& entry : overlays)
        entry.second->ReleaseTextures();
    overlays.clear();
    for (GpuMesh& g : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    meshes.clear();
    meshIndex.clear();
    textures.clear();
    white.reset();
    dot.reset();
    if (noShadow) glDeleteTextures(1, &noShadow);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    noShadow = instanceVbo = 0;
    quads.Release();
    shadowMap.Release();
    target.Release();
    lit.Release();
    fallback.Release();
    depth.Release();
    quad.Release();
}

// ---------------------------------------------------------------------------------------------------------------
// Resources

uint32_t Renderer::Impl::MeshFor(const engine::Mesh* mesh) {
    auto it = meshIndex.find(mesh->Serial());
    if (it != meshIndex.end()) return it->second;
    // Faces are flat (the fragment program finds each facet's normal), so corners that share a position and a
    // texture coordinate become one vertex: a third of the vertex work of a faceted mesh.
    struct Vertex {
        Vector3 p;
        Vector2 uv;
        bool operator==(const Vertex&) const = default;
    };
    struct VertexHash {
        size_t operator()(const Vertex& v) const {
            const float f[5] = {v.p.x, v.p.y, v.p.z, v.uv.x, v.uv.y};
            size_t h = 1469598103934665603ull;
            for (float x : f)
                h = (h ^ std::hash<float>()(x)) * 1099511628211ull;
            return h;
        }
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::unordered_map<Vertex, uint32_t, VertexHash> shared;
    indices.reserve(mesh->indices.size());
    for (uint32_t index : mesh->indices) {
        if (index >= mesh->positions.size()) continue;
        Vertex v{mesh->positions[index], index < mesh->uvs.size() ? mesh->uvs[index] : Vector2(0.0f)};
        auto [it, added] = shared.emplace(v, uint32_t(vertices.size()));
        if (added) vertices.push_back(v);
        indices.push_back(it->second);
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(Shaders::POSITION);
    glEnableVertexAttribArray(Shaders::UV);
    glVertexAttribPointer(Shaders::POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(Shaders::UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    for (unsigned k = 0; k < 7; ++k) {
        glEnableVertexAttribArray(Shaders::INSTANCE_MODEL + k);
        glVertexAttribDivisor(Shaders::INSTANCE_MODEL + k, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = GLsizei(indices.size());
    meshes.push_back(g);
    meshIndex.emplace(mesh->Serial(), uint32_t(meshes.size() - 1));
    return uint32_t(meshes.size() - 1);
}

const Texture* Renderer::Impl::TextureFor(const Sprite* sprite) {
    if (!sprite) return nullptr;
    auto it = textures.find(sprite->Serial());
    if (it != textures.end()) return it->second.get();
    std::unique_ptr<Texture> t = Texture::FromSprite(*sprite);
    if (!t) Log::Error("Picture \"" + sprite->Path() + "\" cannot be uploaded: drawing it plain");
    const Texture* raw = t.get();
    textures.emplace(sprite->Serial(), std::move(t));
    return raw;
}

GLuint Renderer::Impl::TextureId(const Sprite* sprite) {
    const Texture* t = TextureFor(sprite);
    return t ? t->Id() : (white ? white->Id() : 0);
}

const Texture* Renderer::TextureFor(const Sprite* sprite) {
    return m->TextureFor(sprite);
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

void Renderer::AddOverlay(IRenderOverlay* overlay, int sortOrder) {
    if (!overlay) return;
    for (auto& entry : m->overlays) {
        if (entry.second == overlay) return;
    }
    auto at = std::upper_bound(m->overlays.begin(), m->overlays.end(), sortOrder,
                               [](int order, const auto& entry) { return order < entry.first; });
    m->overlays.insert(at, {sortOrder, overlay});
}

void Renderer::RemoveOverlay(IRenderOverlay* overlay) {
    auto& list = m->overlays;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.second == overlay; }),
               list.end());
}

void Renderer::SetHighlightColor(const Color& color) {
    m->highlight = color;
}

bool Renderer::SetLitShader(const std::string& vertexSource, const std::string& fragmentSource) {
    m->litCustom = true;
    if (!m->lit.Build("lit", vertexSource, fragmentSource)) {
        m->lit.Release();
        return false;
    }
    m->FindLitUniforms();
    return true;
}

void Renderer::RestoreLitShader() {
    if (!m->litCustom) return;
    m->litCustom = false;
    m->lit.Build("lit", Shaders::LIT_VERTEX, Shaders::LIT_FRAGMENT);
    m->FindLitUniforms();
}

const RenderStats& Renderer::Stats() const {
    return m->stats;
}

int Renderer::DrawCallsLastFrame() const {
    return m->stats.drawCalls;
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void Renderer::Impl::GatherLights() {
    sun = nullptr;
    float brightest = -1.0f;
    ComponentSet<Light>& lights = Light::Enabled();
    for (size_t i = 0; i < lights.Size(); ++i) {
        Light* l = lights.At(i);
        if (!l || l->Type != ELightType::Directional) continue;
        float power = l->Intensity * (l->Tint.r + l->Tint.g + l->Tint.b);
        if (power > brightest) {
            brightest = power;
            sun = l;
        }
    }
    settings = RenderSettings::Active();
    if (!settings) settings = &RenderSettings::Defaults();
}

void Renderer::Render() {
    Impl& r = *m;
    r.stats = RenderStats{};
    r.quads.ResetCounters();
    int screenW = Screen::Width(), screenH = Screen::Height();
    const QualitySettings& q = Quality::Current();
    r.GatherLights();

    r.cameras.clear();
    ComponentSet<Camera>& cameras = Camera::Enabled();
    for (size_t i = 0; i < cameras.Size(); ++i) {
        if (cameras.At(i)) r.cameras.push_back(cameras.At(i));
    }
    // By depth, keeping the order of equal ones (a handful of cameras: insertion is enough).
    for (size_t i = 1; i < r.cameras.size(); ++i) {
        for (size_t j = i; j > 0 && r.cameras[j]->Depth() < r.cameras[j - 1]->Depth(); --j)
            std::swap(r.cameras[j], r.cameras[j - 1]);
    }
    r.stats.cameras = int(r.cameras.size());

    float scale = std::clamp(q.ResolutionScale, 0.25f, 1.0f);
    int viewW = std::max(1, int(std::lround(float(screenW) * scale)));
    int viewH = std::max(1, int(std::lround(float(screenH) * scale)));
    bool offscreen = (viewW != screenW || viewH != screenH || q.Msaa > 0) && !r.cameras.empty();
    if (offscreen && r.targetOk) {
        offscreen = r.target.Ensure(viewW, viewH, q.Msaa);
        r.targetOk = offscreen;
    } else {
        offscreen = false;
    }
    if (!offscreen) {
        viewW = screenW;
        viewH = screenH;
    }
    r.shadowsThisFrame = false;
    for (size_t i = 0; i < r.cameras.size(); ++i) {
        if (offscreen) {
            r.target.Bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        r.DrawCamera(*r.cameras[i], screenW, screenH, viewW, viewH, i == 0);
    }
    if (offscreen) r.target.Resolve(screenW, screenH);
    r.DrawScreenOverlays(screenW, screenH);
    DebugLines::Clear();
    r.stats.drawCalls += r.quads.DrawCalls();

    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (!r.errorReported) Log::Error("OpenGL error " + std::to_string(unsigned(e)) + " while drawing the frame");
        r.errorReported = true;
        ++r.stats.glErrors;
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

    instances.clear();
    Collect(camera, planes, eye, forward);
    const QualitySettings& q = Quality::Current();
    bool shadows = q.ShadowMapSize > 0 && sun && sun->Shadows && !shadowsThisFrame && lit.IsValid();
    // The shadow pass adds its casters' instances and sends everything at once.
    if (!shadows || !RenderShadows(camera, viewW, viewH)) UploadInstances();

    glViewport(0, 0, viewW, viewH);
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
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    UseLit(viewProj, camera);
    for (size_t i = 0; i < opaque.size();) {
        size_t end = i + 1;
        while (end < opaque.size() && opaque[end].key == opaque[i].key)
            ++end;
        const DrawItem& item = opaque[i];
        if (item.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        DrawRun(meshes[item.mesh], item.instance, uint32_t(end - i), false);
        i = end;
    }
    glEnable(GL_CULL_FACE);

    // See-through things from far to near, then the overlays placed in the world.
    DrawClear(camera, viewProj);
    if (!overlays.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        canvas->BeginPass(viewProj, viewW, viewH);
        drawing.clear();
        for (auto& entry : overlays)
            drawing.push_back(entry.second);
        for (IRenderOverlay* overlay : drawing) {
            if (!IsOverlay(overlay)) continue;
            overlay->DrawWorld(*canvas, camera);
            canvas->Flush();
            canvas->ResetTransform();
        }
        canvas->EndPass();
        glDepthMask(GL_TRUE);
    }
    if (first && !DebugLines::Lines().empty()) DrawDebugLines(viewProj);
}

void Renderer::Impl::Collect(const Camera& camera, const Plane planes[6], const Vector3& eye, const Vector3& forward) {
    opaque.clear();
    clear.clear();
    uint32_t mask = camera.CullingMask();
    ComponentSet<MeshRenderer>& renderers = MeshRenderer::Enabled();
    uint32_t order = 0;
    for (size_t i = 0; i < renderers.Size(); ++i) {
        const MeshRenderer* r = renderers.At(i);
        if (!r || !r->GetMesh() || !(mask & (1u << r->GetObject()->Layer()))) continue;
        if (!SphereVisible(planes, r->WorldCenter(), r->WorldRadius())) continue;
        const engine::Mesh* mesh = r->GetMesh();
        const Material* material = r->GetMaterial() ? r->GetMaterial() : &Material::Default();
        if (mesh->IsFallback()) material = &Material::Fallback();
        DrawItem item;
        item.kind = DrawItem::Mesh;
        item.what = r;
        item.mesh = MeshFor(mesh);
        item.texture = TextureId(material->texture);
        item.doubleSided = material->doubleSided;
        item.depth = Math::Dot(r->WorldCenter() - eye, forward);
        item.order = order++;
        item.key = (uint64_t(item.doubleSided) << 63) | (uint64_t(item.mesh) << 32) | item.texture;
        if (material->IsTransparent() || r->GetColor().a < 0.999f) {
            clear.push_back(item);
        } else {
            opaque.push_back(item);
        }
    }
    // Within a batch near things first, so that the depth test spares the shading of what they hide.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (DrawItem& item : opaque) {
        item.instance = uint32_t(instances.size());
        const MeshRenderer* r = static_cast<const MeshRenderer*>(item.what);
        AddInstance(*r, r->GetMesh()->IsFallback() ? Material::Fallback()
                                                   : (r->GetMaterial() ? *r->GetMaterial() : Material::Default()));
    }
    stats.objects += int(opaque.size() + clear.size());

    // Billboards and particle systems join the see-through queue.
    ComponentSet<Billboard>& billboards = Billboard::Enabled();
    for (size_t i = 0; i < billboards.Size(); ++i) {
        const Billboard* b = billboards.At(i);
        if (!b || !(mask & (1u << b->GetObject()->Layer()))) continue;
        Vector3 p = b->GetTransform().Position();
        Vector2 size = b->WorldSize();
        if (!SphereVisible(planes, p, std::max(size.x, size.y))) continue;
        DrawItem item;
        item.kind = DrawItem::Picture;
        item.what = b;
        item.depth = Math::Dot(p - eye, forward);
        item.order = order++;
        clear.push_back(item);
    }
    ComponentSet<ParticleSystem>& systems = AnimationSystem::Instance().ParticleSystems();
    for (size_t i = 0; i < systems.Size(); ++i) {
        const ParticleSystem* s = systems.At(i);
        if (!s || s->ParticleCount() == 0 || !(mask & (1u << s->GetObject()->Layer()))) continue;
        DrawItem item;
        item.kind = DrawItem::Particles;
        item.what = s;
        item.depth = Math::Dot(s->GetTransform().Position() - eye, forward);
        item.order = order++;
        clear.push_back(item);
    }
    std::sort(clear.begin(), clear.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (DrawItem& item : clear) {
        if (item.kind != DrawItem::Mesh) continue;
        item.instance = uint32_t(instances.size());
        const MeshRenderer* r = static_cast<const MeshRenderer*>(item.what);
        AddInstance(*r, r->GetMaterial() ? *r->GetMaterial() : Material::Default());
    }
}

void Renderer::Impl::AddInstance(const MeshRenderer& r, const Material& m) {
    InstanceData d;
    const glm::mat4& world = r.WorldMatrix();
    for (int c = 0; c < 4; ++c)
        d.model[c] = world[c];
    const Color& tint = r.GetColor();
    Color c{m.color.r * tint.r, m.color.g * tint.g, m.color.b * tint.b, m.color.a * tint.a};
    d.color = glm::vec4(c.r, c.g, c.b, c.a);
    d.emission = glm::vec4(m.emission.r, m.emission.g, m.emission.b, 0.0f);
    d.params = glm::vec4(m.unlit ? -1.0f : m.shininess, r.IsHighlighted() ? 1.0f : 0.0f, m.tiling.x, m.tiling.y);
    instances.push_back(d);
}

bool Renderer::Impl::RenderShadows(const Camera& camera, int viewW, int viewH) {
    const QualitySettings& q = Quality::Current();
    if (!shadowMap.Ensure(q.ShadowMapSize)) return false;
    // A sphere around the part of the view that gets shadows.
    const Transform& t = camera.GetTransform();
    float distance = std::min(q.ShadowDistance, camera.FarClip());
    float halfH = distance * std::tan(camera.FieldOfView() * Math::DEG2RAD * 0.5f);
    float halfW = halfH * camera.Aspect();
    float radius = std::sqrt(halfW * halfW + halfH * halfH + distance * distance * 0.25f);
    Vector3 center = t.Position() + t.Forward() * (distance * 0.5f);
    shadowMap.Fit(center, radius, sun->Direction());

    shadowItems.clear();
    uint32_t mask = camera.CullingMask();
    ComponentSet<MeshRenderer>& renderers = MeshRenderer::Enabled();
    const Vector3& dir = shadowMap.Direction();
    for (size_t i = 0; i < renderers.Size(); ++i) {
        const MeshRenderer* r = renderers.At(i);
        if (!r || !r->GetMesh() || !r->CastsShadows() || !(mask & (1u << r->GetObject()->Layer()))) continue;
        const Material* material = r->GetMaterial() ? r->GetMaterial() : &Material::Default();
        if (material->IsTransparent() || material->unlit || r->GetColor().a < 0.999f) continue;
        Vector3 offset = r->WorldCenter() - shadowMap.Center();
        float along = Math::Dot(offset, dir);
        float rr = r->WorldRadius();
        if (along > radius + rr || along < -(radius + shadowMap.Reach() + rr)) continue;
        if (Math::Magnitude(offset - dir * along) > radius + rr) continue;
        DrawItem item;
        item.what = r;
        item.mesh = MeshFor(r->GetMesh());
        item.key = item.mesh;
        item.order = uint32_t(i);
        shadowItems.push_back(item);
    }
    std::sort(shadowItems.begin(), shadowItems.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
    for (DrawItem& item : shadowItems) {
        item.instance = uint32_t(instances.size());
        AddInstance(*static_cast<const MeshRenderer*>(item.what), Material::Default());
    }
    UploadInstances();

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    shadowMap.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Both faces: thin walls and single-sided floors still cast, and the offset keeps surfaces off themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth.Id());
    glUniformMatrix4fv(depthViewProj, 1, GL_FALSE, &shadowMap.ViewProjection()[0][0]);
    int before = stats.drawCalls;
    for (size_t i = 0; i < shadowItems.size();) {
        size_t end = i + 1;
        while (end < shadowItems.size() && shadowItems[end].key == shadowItems[i].key)
            ++end;
        DrawRun(meshes[shadowItems[i].mesh], shadowItems[i].instance, uint32_t(end - i), true);
        i = end;
    }
    stats.shadowDrawCalls = stats.drawCalls - before;
    stats.shadowCasters = int(shadowItems.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glViewport(0, 0, viewW, viewH);
    shadowsThisFrame = true;
    return true;
}

void Renderer::Impl::UploadInstances() {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (instances.size() > instanceCapacity) {
        instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(InstanceData)), instances.data());
}

void Renderer::Impl::UseLit(const glm::mat4& viewProj, const Camera& camera) {
    if (!lit.IsValid()) {
        glUseProgram(fallback.Id());
        glUniformMatrix4fv(fallbackViewProj, 1, GL_FALSE, &viewProj[0][0]);
        return;
    }
    glUseProgram(lit.Id());
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    Vector3 eye = camera.GetTransform().Position();
    glUniform3f(u.cameraPos, eye.x, eye.y, eye.z);

    const QualitySettings& q = Quality::Current();
    Vector3 toSun = sun ? -Math::Normalize(sun->Direction()) : Math::UP;
    Vector3 sunColor = sun ? Rgb(sun->Tint, sun->Intensity) : Vector3(0.0f);
    glUniform3f(u.lightDir, toSun.x, toSun.y, toSun.z);
    glUniform3f(u.lightColor, sunColor.x, sunColor.y, sunColor.z);
    Vector3 sky = Rgb(settings->AmbientSky, settings->AmbientIntensity);
    Vector3 ground = Rgb(settings->AmbientGround, settings->AmbientIntensity);
    glUniform3f(u.ambientSky, sky.x, sky.y, sky.z);
    glUniform3f(u.ambientGround, ground.x, ground.y, ground.z);

    glActiveTexture(GL_TEXTURE1);
    if (shadowsThisFrame) {
        glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, &shadowMap.TextureMatrix()[0][0]);
        float texel = 1.0f / float(shadowMap.Size());
        float texelWorld = 2.0f * shadowMap.Radius() * texel;
        glUniform4f(u.shadow, 1.0f, texel, float(q.ShadowTaps), texelWorld * SHADOW_NORMAL_OFFSET);
        glUniform2f(u.shadowFade, q.ShadowDistance * 0.8f, q.ShadowDistance);
    } else {
        glBindTexture(GL_TEXTURE_2D, noShadow);
        glUniform4f(u.shadow, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    glActiveTexture(GL_TEXTURE0);

    // The lamps nearest to the camera (by how close their reach comes).
    points.clear();
    ComponentSet<Light>& lights = Light::Enabled();
    for (size_t i = 0; i < lights.Size(); ++i) {
        Light* l = lights.At(i);
        if (!l || l->Type != ELightType::Point || l->Range <= 0.0f || l->Intensity <= 0.0f) continue;
        points.push_back({Math::Distance(l->GetTransform().Position(), eye) - l->Range, l});
    }
    size_t count = std::min(points.size(), size_t(std::clamp(q.MaxPointLights, 0, Shaders::MAX_POINT_LIGHTS)));
    std::partial_sort(points.begin(), points.begin() + ptrdiff_t(count), points.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    float pos[Shaders::MAX_POINT_LIGHTS * 4] = {};
    float col[Shaders::MAX_POINT_LIGHTS * 3] = {};
    for (size_t i = 0; i < count; ++i) {
        const Light* l = points[i].second;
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
    glUniform1i(u.pointCount, GLint(count));
    glUniform4fv(u.pointPos, Shaders::MAX_POINT_LIGHTS, pos);
    glUniform3fv(u.pointColor, Shaders::MAX_POINT_LIGHTS, col);

    glUniform4f(u.fog, settings->FogColor.r, settings->FogColor.g, settings->FogColor.b, settings->Fog ? 1.0f : 0.0f);
    glUniform2f(u.fogRange, settings->FogStart, settings->FogEnd);
    float pulse = 0.22f + 0.16f * std::sin(Time::RealTime() * 6.2831853f * HIGHLIGHT_HZ);
    glUniform4f(u.highlight, highlight.r, highlight.g, highlight.b, pulse);
}

void Renderer::Impl::DrawRun(const GpuMesh& mesh, uint32_t first, uint32_t count, bool shadowPass) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (unsigned k = 0; k < 7; ++k) {
        size_t offset = size_t(first) * sizeof(InstanceData) + k * sizeof(glm::vec4);
        glVertexAttribPointer(Shaders::INSTANCE_MODEL + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    glBindVertexArray(0);
    ++stats.drawCalls;
    if (!shadowPass) stats.triangles += int(mesh.indexCount / 3) * int(count);
}

void Renderer::Impl::DrawClear(const Camera& camera, const glm::mat4& viewProj) {
    if (clear.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    quads.SetMatrix(viewProj);
    quads.SetLines(false);
    bool litBound = false;
    // Pictures that must show through walls come last, with the depth test off.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            quads.Flush();
            glDisable(GL_DEPTH_TEST);
        }
        for (const DrawItem& item : clear) {
            bool onTop = item.kind == DrawItem::Picture && !static_cast<const Billboard*>(item.what)->DepthTest;
            if (onTop != (pass == 1)) continue;
            if (item.kind == DrawItem::Mesh) {
                quads.Flush();
                if (!litBound) {
                    UseLit(viewProj, camera);
                    litBound = true;
                }
                glUseProgram(lit.IsValid() ? lit.Id() : fallback.Id());
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                if (item.doubleSided) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                }
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, item.texture);
                DrawRun(meshes[item.mesh], item.instance, 1, false);
            } else {
                glDisable(GL_CULL_FACE);
                if (item.kind == DrawItem::Picture) {
                    PushBillboard(*static_cast<const Billboard*>(item.what), camera);
                } else {
                    PushParticles(*static_cast<const ParticleSystem*>(item.what), camera);
                }
            }
        }
    }
    quads.Flush();
    quads.SetBlend(EBlend::Alpha);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::PushBillboard(const Billboard& b, const Camera& camera) {
    const Transform& t = b.GetTransform();
    Vector3 right, up;
    if (b.FaceCamera) {
        right = camera.GetTransform().Right();
        up = camera.GetTransform().Up();
    } else {
        right = t.Right();
        up = t.Up();
    }
    Vector2 size = b.WorldSize();
    Vector2 pivot = b.Image ? b.Image->pivot : Vector2(0.5f);
    Vector3 origin = t.Position() - right * (size.x * pivot.x) - up * (size.y * pivot.y);
    const Vector3 corners[4] = {origin, origin + right * size.x, origin + right * size.x + up * size.y,
                                origin + up * size.y};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quads.SetBlend(EBlend::Alpha);
    quads.SetClampSampler(true);
    quads.SetTexture(TextureId(b.Image));
    quads.Quad(corners, uvs, PackColor(b.Tint));
}

void Renderer::Impl::PushParticles(const ParticleSystem& p, const Camera& camera) {
    const ParticleSettings& s = p.Settings();
    Vector3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    quads.SetBlend(s.Additive ? EBlend::Additive : EBlend::Alpha);
    quads.SetClampSampler(true);
    quads.SetTexture(s.Texture ? TextureId(s.Texture) : (dot ? dot->Id() : 0));
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& particle : p.Particles()) {
        Vector3 c = p.WorldPosition(particle);
        float half = p.CurrentSize(particle) * 0.5f;
        Vector3 r = right * half, u2 = up * half;
        const Vector3 corners[4] = {c - r - u2, c + r - u2, c + r + u2, c - r + u2};
        quads.Quad(corners, uvs, PackColor(p.CurrentColor(particle)));
    }
    stats.particles += int(p.ParticleCount());
}

void Renderer::Impl::DrawDebugLines(const glm::mat4& viewProj) {
    glDisable(GL_DEPTH_TEST);
    quads.SetMatrix(viewProj);
    quads.SetBlend(EBlend::Alpha);
    quads.SetTexture(0);
    for (const DebugLine& line : DebugLines::Lines())
        quads.Line(line.from, line.to, PackColor(line.color));
    quads.Flush();
    quads.SetLines(false);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Impl::DrawScreenOverlays(int w, int h) {
    if (overlays.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    int before = quads.DrawCalls();
    canvas->BeginPass(glm::orthoLH_NO(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f), w, h);
    drawing.clear();
    for (auto& entry : overlays)
        drawing.push_back(entry.second);
    for (IRenderOverlay* overlay : drawing) {
        if (!IsOverlay(overlay)) continue;
        overlay->DrawScreen(*canvas);
        canvas->Flush();
        canvas->ResetTransform();
    }
    canvas->EndPass();
    stats.overlayDrawCalls = quads.DrawCalls() - before;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------------------------------------------
// Screenshots

void Renderer::RequestScreenshot(const std::string& path, unsigned frame) {
    m->shotPath = path;
    m->shotFrame = frame;
    m->shotPending = !path.empty();
    m->shotFailed = false;
}

bool Renderer::ScreenshotPending() const {
    return m->shotPending;
}
bool Renderer::ScreenshotFailed() const {
    return m->shotFailed;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = Screen::Width();
    height = Screen::Height();
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&raw[size_t(height - 1 - y) * row], row, &rgba[size_t(y) * row]);
    }
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // the screen is opaque
    return true;
}

void Renderer::EndFrame() {
    if (!m->shotPending) return;
    if (m->shotFrame != 0 && Time::FrameCount() < m->shotFrame) return;
    m->shotPending = false;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        m->shotFailed = true;
        Log::Error("Screenshot \"" + m->shotPath + "\": the frame could not be read back");
        return;
    }
    if (!stbi_write_png(m->shotPath.c_str(), w, h, 4, pixels.data(), w * 4)) {
        m->shotFailed = true;
        Log::Error("Screenshot \"" + m->shotPath + "\" could not be written");
        return;
    }
    Log::Info("Screenshot of frame " + std::to_string(Time::FrameCount()) + " written to \"" + m->shotPath + "\"");
}

} // namespace engine
