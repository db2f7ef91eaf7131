// The renderer on a real offscreen GL context (SDL's offscreen driver, EGL): a small lit scene against a committed
// reference picture, batching, quality levels, the magenta fallbacks, overlays and screenshots.
//
// MERROWBY_UPDATE_REFERENCES=1 rewrites the reference pictures from what is drawn now (look at them before
// committing).
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <malloc.h>
#include <sstream>
#include <stb/stb_image_write.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Engine.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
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
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"
#include "support/ScopedRestore.h"

using namespace engine;

namespace {

// The size is 16:9, and the pixel positions in the tests follow from it. A reference picture must
// have exactly this size too, so a change here needs new ones.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;
// A constant step instead of the real clock: 12 frames are 0.2 s of scene time on any machine.
constexpr float DT = 1.0f / 60.0f;

// Four bytes per pixel without padding between rows: in a picture 320 wide, At(2, 1) starts at
// byte (320 + 2) * 4 = 1288. Coordinates must lie inside the picture, and PixelAt below turns y
// around for the tests.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Engine, GL context and renderer are started once for the suite and shared; world, assets, time
// and quality level are reset around each test, so that tests don't depend on their order.
class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EngineOptions options;
        options.Video = EVideoMode::Offscreen;
        options.Width = WIDTH;
        options.Height = HEIGHT;
        // A failed start is only remembered here. SetUp then fails each test with a clear message
        // instead of letting it run without a renderer.
        s_Started = Engine::Instance().Start(options);
        if (s_Started) Renderer::Install();
    }
    static void TearDownTestSuite() {
        // Runs in the reverse order of the start: the world's objects go first, then the renderer
        // while the GL context it needs still exists, and the engine last.
        World::Instance().Reset();
        Renderer::Uninstall();
        Engine::Instance().Shutdown();
    }
    void SetUp() override {
        m_Roots = Assets::Roots(); // first: TearDown puts them back also after a failed start
        ASSERT_TRUE(s_Started) << "no offscreen GL context";
        ASSERT_NE(Renderer::Instance(), nullptr);
        // The world is emptied before the assets are cleared, because its renderers were given
        // meshes and materials as plain pointers.
        Clean();
        Assets::Clear();
        // From here on asset names such as "materials/wall" are looked up in the test's own
        // folder, not in the roots the engine started with.
        Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/render"});
        Quality::SetLevel(int(EQualityLevel::Normal));
    }
    void TearDown() override {
        Clean();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
        Quality::SetLevel(int(EQualityLevel::Normal));
    }
    // Tasks are stopped before the world goes, so none is left to run on objects that no longer
    // exist. Time starts again at zero for the next test.
    static void Clean() {
        TaskScheduler::StopAll();
        World::Instance().Reset();
        Time::Reset();
    }
    // Steps the whole engine, not just the renderer, so animation, particles and scene changes
    // move on as well.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Instance().Step(DT);
    }
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void. After a failed read the picture may be empty.
    Picture Read() {
        Picture p;
        EXPECT_TRUE(Renderer::Instance()->ReadPixels(p.rgba, p.width, p.height));
        return p;
    }
    Scene* MakeScene() {
        Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Test"));
        scene->GoLive();
        return scene;
    }
    // A camera at the origin looking along +Z at a grey wall.
    Camera* MakeCamera(Scene* scene) {
        SceneObject* o = scene->CreateObject("Camera");
        o->SetTag("MainCamera");
        Camera* c = o->AddComponent<Camera>();
        // Opaque black, so a pixel that nothing covers reads exactly (0, 0, 0).
        c->SetBackgroundColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
        return c;
    }
    // The box is one metre wide at scale 1, centred on the given point: at z = 3 its near face is
    // at depth 2.5. Tests that look up pixels count on this.
    MeshRenderer* MakeBox(Scene* scene, const Vector3& at, const char* mesh = "Box", const Material* m = nullptr) {
        SceneObject* o = scene->CreateObject("Box");
        o->GetTransform().SetPosition(at);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(Assets::Load<Mesh>(mesh));
        r->SetMaterial(m);
        return r;
    }

    static bool s_Started;
    std::vector<std::string> m_Roots;
};
bool OffscreenTest::s_Started = false;

// Decodes with the engine's own Sprite code. It returns false both for a file that can't be opened
// and for one that can't be decoded, and leaves the output untouched in either case.
bool ReadPng(const std::string& path, Picture& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::unique_ptr<Sprite> s = Sprite::Decode(bytes.str(), error);
    if (!s) return false;
    out.width = s->Width;
    out.height = s->Height;
    out.rgba = s->Pixels;
    return true;
}

// Compares with a tolerance per channel; on a mismatch the picture drawn is left next to the test for a look.
void ExpectMatchesReference(const Picture& actual, const std::string& name) {
    std::string reference = std::string(MERROWBY_FIXTURES_DIR) + "/render/reference/" + name + ".png";
    const char* update = std::getenv("MERROWBY_UPDATE_REFERENCES");
    // Only the exact value "1" rewrites the file. The comparison below still runs afterwards,
    // against the file just written, so a picture that does not survive the round trip through PNG
    // fails at once.
    if (update && std::string(update) == "1") {
        // The PNG writer does not create folders, so the first picture of a new folder would fail
        // without this.
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_TRUE(
            stbi_write_png(reference.c_str(), actual.width, actual.height, 4, actual.rgba.data(), actual.width * 4));
    }
    Picture expected;
    ASSERT_TRUE(ReadPng(reference, expected)) << "no reference picture " << reference;
    // The sizes must agree before the loop, which uses one index for both pictures.
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < actual.rgba.size(); ++i) {
        int d = std::abs(int(actual.rgba[i]) - int(expected.rgba[i]));
        worst = std::max(worst, d);
        // A difference of 2 passes and 3 counts. This counts channels, not pixels, so one wrong
        // pixel can add up to four.
        if (d > 2) ++off;
    }
    if (off > 0) {
        std::string drawn = (std::filesystem::current_path() / (name + "_drawn.png")).string();
        stbi_write_png(drawn.c_str(), actual.width, actual.height, 4, actual.rgba.data(), actual.width * 4);
        ADD_FAILURE() << off << " channels differ by more than 2 (worst " << worst << "); drawn picture: " << drawn;
    }
}

TEST_F(OffscreenTest, LitSceneMatchesTheReferencePicture) {
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("Lit"), nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // The particle count and the picture belong to this moment, 12 steps after loading; another
    // number of frames would show another state of the scene.
    Frames(12);
    const RenderStats& stats = Renderer::Instance()->Stats();
    EXPECT_EQ(stats.GLErrors, 0);
    EXPECT_GT(stats.ShadowCasters, 0);
    EXPECT_EQ(stats.Particles, 14);
    ExpectMatchesReference(Read(), "Lit");
}

// The colour at a pixel counted from the bottom-left, as the screen's own coordinates go.
std::array<int, 3> PixelAt(const Picture& p, int x, int yUp) {
    // Row 0 from the bottom is row 179 of a picture 180 high. Alpha is dropped.
    const uint8_t* px = p.At(x, p.height - 1 - yUp);
    return {px[0], px[1], px[2]};
}

// The bounds leave room for slightly altered shades, while a red, green or pale surface still
// fails at least one of them.
bool IsMagenta(const std::array<int, 3>& c) {
    return c[0] > 200 && c[1] < 60 && c[2] > 200;
}

TEST_F(OffscreenTest, AThousandObjectsAreDrawnInFewBatches) {
    Scene* scene = MakeScene();
    Camera* camera = MakeCamera(scene);
    camera->GetTransform().SetPosition({0, 12, -30});
    camera->GetTransform().SetEulerAngles({25, 0, 0});
    SceneObject* sun = scene->CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->Type = ELightType::Directional;
    // Six meshes, eight materials and ten tints are mixed, so that a renderer that splits batches
    // by material or colour would go far beyond the six draw calls allowed below.
    const char* meshes[] = {"Box", "RoundedBox", "Sphere", "Cylinder", "Cone", "Capsule"};
    std::vector<const Material*> materials;
    for (const char* name : {"floor", "wall", "gift", "ribbon", "tree", "trunk", "guard_body", "guard_head"})
        materials.push_back(Assets::Load<Material>(std::string("materials/") + name));
    // Forty boxes to a row, x from -20 to 19, and 25 rows from z = 0 to 36. As 7 and 8 have no
    // common factor, i * 7 walks through all eight materials.
    for (int i = 0; i < 1000; ++i) {
        MeshRenderer* r = MakeBox(scene, {float(i % 40) - 20.0f, 0.5f, float(i / 40) * 1.5f}, meshes[i % 6],
                                  materials[size_t(i * 7) % materials.size()]);
        r->SetColor(Color{1.0f, 1.0f - float(i % 10) * 0.05f, 1.0f, 1.0f});
    }
    Frames(2);
    const RenderStats& s = Renderer::Instance()->Stats();
    EXPECT_EQ(s.GLErrors, 0);
    EXPECT_GT(s.Objects, 500) << "most of the field is in view";
    EXPECT_LE(s.DrawCalls, 150);
    // Shadow passes draw the meshes again, so their calls are taken off before the batches of the
    // view are counted.
    EXPECT_LE(s.DrawCalls - s.ShadowDrawCalls, 6) << "one batch per mesh, whatever the colours";
    EXPECT_GT(s.ShadowCasters, 0);
    EXPECT_GT(s.Triangles, 50000);
}

// Only what lies inside the camera's view is drawn: boxes behind it, beside it, above it and beyond its far plane are
// left out; the one near an edge, partly in view, is drawn.
TEST_F(OffscreenTest, ObjectsOutsideTheViewAreNotDrawn) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    const Material* m = Assets::Load<Material>("materials/wall");
    // Half the view's height at 5 m is 5 * tan(30) = 2.89 m and half its width 16/9 of that, 5.13
    // m. The second box spans 5.0 to 6.0 m, so it just reaches in.
    MakeBox(scene, {0, 0, 5}, "Box", m);
    MakeBox(scene, {5.5f, 0, 5}, "Box", m); // across the right edge of the view, 5.1 m out at 5 m (60 degrees, 16:9)
    // Each box fails one test of the view. The one at x = 150 needs the sloped side planes: at 100
    // m the view is 102.6 m wide to the side, so a box that starts at 149.5 m is out.
    struct Case {
        const char* where;
        Vector3 at;
    } outside[] = {
        {"behind", {0, 0, -5}},      {"left", {-20, 0, 5}},
        {"right", {20, 0, 5}},       {"above", {0, 20, 5}},
        {"below", {0, -20, 5}},      {"beyond the far plane", {0, 0, 230}},
        {"just behind", {0, 0, -1}}, {"beside, far away", {150, 0, 100}},
    };
    for (const Case& c : outside)
        MakeBox(scene, c.at, "Box", m);
    Frames(1);
    EXPECT_EQ(Renderer::Instance()->Stats().Objects, 2) << "only the two boxes in view";
    EXPECT_EQ(Renderer::Instance()->Stats().GLErrors, 0);
    // Each of the others is drawn once the camera turns to it.
    for (const Case& c : outside) {
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The camera keeps its direction and stands 5 m in front of the box, for example at (20,
        // 0, 0) for the one at (20, 0, 5). This shows that the box was left out for its place and
        // not for being broken. Neighbours may come into view too, hence at least one.
        camera->GetTransform().SetPosition(c.at - Vector3(0, 0, 5));
        Frames(1);
        EXPECT_GE(Renderer::Instance()->Stats().Objects, 1) << c.where;
    }
}

TEST_F(OffscreenTest, UnknownMeshMissingPictureAndBrokenShaderShowMagenta) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    // The last column is the log line expected for the fault. Each case has just one thing wrong,
    // so the colour and the message can be put down to it.
    struct Case {
        const char* what;
        const char* mesh;
        const char* material;
        const char* line;
    } cases[] = {
        {"unknown mesh", "Teapot", "materials/gift", "Unknown mesh \"Teapot\""},
        {"missing picture", "Box", "materials/Torn.json", "Missing asset \"sprites/Missing.png\""},
        {"unknown material", "Box", "materials/velvet", "Unknown material \"materials/velvet\""},
    };
    for (const Case& c : cases) {
        // The capture opens before the material is loaded, because a message may come from loading
        // as well as from drawing. One line in total also means that nothing else complained.
        LogCapture log;
        MeshRenderer* r = MakeBox(scene, {0, 0, 3}, c.mesh, Assets::Load<Material>(c.material));
        Frames(1);
        EXPECT_TRUE(IsMagenta(PixelAt(Read(), WIDTH / 2, HEIGHT / 2))) << c.what;
        EXPECT_EQ(log.Count(c.line), 1u) << c.what;
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
        // The next case puts its box on the same spot, so this one has to be gone first; the extra
        // frame lets the removal take effect.
        r->GetObject()->Destroy();
        Frames(1);
    }

    MeshRenderer* box = MakeBox(scene, {0, 0, 3}, "Box", Assets::Load<Material>("materials/gift"));
    Frames(1);
    EXPECT_FALSE(IsMagenta(PixelAt(Read(), WIDTH / 2, HEIGHT / 2)));
    {
        // Puts the shader back when the block ends, also after a failed check, so later tests
        // don't inherit the broken one. The frame after the block then shows the real material
        // again.
        ScopedRestore restoreShader([] { Renderer::Instance()->RestoreLitShader(); });
        LogCapture log;
        // The name oops is declared nowhere, so the vertex stage can't compile. The call must
        // report that by returning false, and drawing must go on in magenta without GL errors.
        EXPECT_FALSE(Renderer::Instance()->SetLitShader("#version 300 es\nvoid main() { gl_Position = oops; }\n",
                                                        "#version 300 es\nvoid main() {}\n"));
        EXPECT_EQ(log.Count("Shader \"lit\" failed (vertex stage:"), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
        Frames(1);
        EXPECT_TRUE(IsMagenta(PixelAt(Read(), WIDTH / 2, HEIGHT / 2)));
        EXPECT_EQ(Renderer::Instance()->Stats().GLErrors, 0);
    }
    Frames(1);
    std::array<int, 3> lit = PixelAt(Read(), WIDTH / 2, HEIGHT / 2);
    EXPECT_FALSE(IsMagenta(lit));
    EXPECT_GT(lit[0], lit[1]) << "the red gift is back";
    (void)box;
}

TEST_F(OffscreenTest, HighlightPulsesWarmOverTheSurface) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    const Material* m = Assets::Load<Material>("materials/tree");
    // Two equal boxes, mirrored about the centre, one highlighted. Comparing them in the same
    // picture leaves the highlight as the difference, whatever the light does.
    MeshRenderer* plain = MakeBox(scene, {-1, 0, 4}, "Box", m);
    MeshRenderer* lit = MakeBox(scene, {1, 0, 4}, "Box", m);
    lit->SetHighlight(true);
    (void)plain;
    int brighter = 0;
    int strongest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        Picture p = Read();
        // The near faces are 3.5 m away, about 44 pixels to the metre, and run from about 22 to 67
        // pixels off the centre, so 30 pixels is on the front of each box.
        std::array<int, 3> a = PixelAt(p, WIDTH / 2 - 30, HEIGHT / 2), b = PixelAt(p, WIDTH / 2 + 30, HEIGHT / 2);
        // Thirty frames are half a second of the pulse. Its weakest frame must still add more than
        // 10 to red, and its strongest more than 40.
        if (b[0] > a[0] + 10) ++brighter;
        strongest = std::max(strongest, b[0] - a[0]);
    }
    EXPECT_EQ(brighter, 30) << "the highlight never goes dark";
    EXPECT_GT(strongest, 40);
}

TEST_F(OffscreenTest, PicturesAreUprightAndTiled) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    // An unlit quad of the 2 x 2 checker (top-left cell red), tiled twice across, 3 m by 0.9 m at 1 m: the view's
    // centre is where the two copies and the two rows meet.
    SceneObject* o = scene->CreateObject("Poster");
    o->GetTransform().SetPosition({0, 0, 1});
    o->GetTransform().SetLocalScale({3, 0.9f, 1});
    MeshRenderer* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Primitive(EPrimitive::Quad));
    r->SetMaterial(Assets::Load<Material>("materials/Poster.json"));
    Frames(1);
    Picture p = Read();
    // A metre seen from one metre away: 180 / (2 * tan 30) = 155.9 pixels. That makes dx 58 and dy
    // 35, the middles of the four cells around the centre.
    float pixelsPerMetre = float(HEIGHT) / (2.0f * std::tan(30.0f * Math::DEG2RAD));
    int dx = int(pixelsPerMetre * 3.0f / 8.0f); // half a cell across: the quad holds four cells across
    int dy = int(pixelsPerMetre * 0.9f / 4.0f); // half a cell down: two cells down
    auto red = [](const std::array<int, 3>& c) { return c[0] > 180 && c[1] < 110; };
    auto cream = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 190; };
    int cx = WIDTH / 2, cy = HEIGHT / 2;
    // Turning the picture upside down or mirroring it swaps red and cream at all four points, and
    // so does drawing it once instead of twice, so these checks catch each of those mistakes.
    EXPECT_TRUE(cream(PixelAt(p, cx - dx, cy + dy))) << "the first copy's top-right cell";
    EXPECT_TRUE(red(PixelAt(p, cx + dx, cy + dy))) << "the second copy's top-left cell";
    EXPECT_TRUE(red(PixelAt(p, cx - dx, cy - dy)));
    EXPECT_TRUE(cream(PixelAt(p, cx + dx, cy - dy)));
}

// A picture laid by world size repeats every metre across a face however large the face is: a 4 m wall shows
// the 2 x 2 checker's cells half a metre wide, as a small crate would; and when the wall then moves, its picture
// moves with it instead of sliding over it.
TEST_F(OffscreenTest, WorldLaidPicturesKeepTheirSizeOnAWideWallAndMoveWithIt) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    MeshRenderer* wall = MakeBox(scene, {0, 0, 3}, "Box", Assets::Load<Material>("materials/Paving.json"));
    // The wall stands at z = 3 and is 0.1 m thick, so its front is 0.05 m nearer. At that depth a
    // metre is about 52.8 pixels, and 0.25 m is 13.
    float depth = 2.95f; // the wall's near face
    float pixelsPerMetre = float(HEIGHT) / (2.0f * std::tan(30.0f * Math::DEG2RAD) * depth);
    auto at = [&](const Picture& p, float x, float y) {
        return PixelAt(p, WIDTH / 2 + int(std::lround(x * pixelsPerMetre)),
                       HEIGHT / 2 + int(std::lround(y * pixelsPerMetre)));
    };
    auto red = [](const std::array<int, 3>& c) { return c[0] > 180 && c[1] < 110; };
    // At 2.5 m the wall is not a whole number of metres wide, so a picture merely stretched to the
    // face would not keep its half-metre cells. Every point looked up lies on the wall at both
    // widths.
    for (float width : {4.0f, 2.5f}) {
        wall->GetTransform().SetLocalScale({width, 2.0f, 0.1f});
        Frames(1);
        Picture p = Read();
        for (float y : {-0.25f, 0.25f}) {
            // The first cell's colour is taken as found and the others are compared with it, so
            // the test fixes the size of the cells but not which colour comes first.
            bool first = red(at(p, 0.25f, y));
            EXPECT_NE(red(at(p, 0.75f, y)), first) << "the next cell, half a metre on, on a " << width << " m wall";
            EXPECT_EQ(red(at(p, -0.75f, y)), first) << "a metre back the picture repeats";
            EXPECT_NE(red(at(p, 0.25f, y + 0.5f)), first) << "the cell above";
        }
    }
    Picture before = Read();
    // Half a metre is exactly one cell. Had the picture stayed in place while the wall moved, each
    // cell compared below would show the opposite colour.
    wall->GetTransform().SetPosition({0.5f, 0, 3});
    Frames(1);
    Picture after = Read();
    for (float x : {-0.75f, -0.25f, 0.25f})
        EXPECT_EQ(red(at(after, x + 0.5f, 0.25f)), red(at(before, x, 0.25f)))
            << "the cell at " << x << " m moved along";
}

// The sky fills what no surface covers, from the horizon colour at eye level to the zenith colour above, instead of
// the camera's clear colour; without it the clear colour shows.
TEST_F(OffscreenTest, SkyRisesFromTheHorizonToTheZenithBehindTheWorld) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    MakeBox(scene, {0, 0, 5}, "Box", Assets::Load<Material>("materials/wall"));
    RenderSettings* air = scene->CreateObject("Air")->AddComponent<RenderSettings>();
    air->Sky = true;
    air->SkyHorizon = Color{0.9f, 0.2f, 0.1f, 1.0f};
    air->SkyZenith = Color{0.1f, 0.2f, 0.9f, 1.0f};
    // The direction at the top of the view rises by sin 30 = 0.5, and 0.5 to the power 0.5 is
    // 0.71.
    air->SkyExponent = 0.5f; // 30 degrees up, the top of the view, is 70 % zenith
    Frames(1);
    Picture p = Read();
    EXPECT_EQ(Renderer::Instance()->Stats().GLErrors, 0);
    // Column 8 is far from the box, which covers only about 17 pixels either side of the centre.
    // The eye-level row already lies a little above the horizon, where the mix climbs quickly,
    // hence bounds and not the exact colour.
    std::array<int, 3> horizon = PixelAt(p, 8, HEIGHT / 2), top = PixelAt(p, WIDTH / 2, HEIGHT - 1);
    std::array<int, 3> below = PixelAt(p, 8, 2), wall = PixelAt(p, WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(horizon[0], 200) << "eye level is the horizon colour";
    EXPECT_LT(horizon[2], 60);
    EXPECT_GT(top[2], top[0] + 40) << "up the view the zenith colour wins";
    EXPECT_GT(top[2], 120);
    EXPECT_GT(below[0], 200) << "below the horizon the sky stays the horizon colour";
    EXPECT_GT(wall[1], 100) << "the pale wall in front of the sky is drawn over it";

    air->Sky = false;
    Frames(1);
    std::array<int, 3> plain = PixelAt(Read(), WIDTH / 2, HEIGHT - 1);
    EXPECT_EQ(plain, (std::array<int, 3>{0, 0, 0})) << "the camera's black clear colour";
}

// Draws a red square at the bottom-left corner and a green one over it, and counts what it was given.
class TestOverlay : public IRenderOverlay {
public:
    Color color;
    Rect rect;
    int screenCalls = 0, worldCalls = 0;
    int quads = 1;
    // With no texture the quads are plain colour.
    const Texture* texture = nullptr;
    void DrawScreen(Canvas2D& canvas) override {
        ++screenCalls;
        for (int i = 0; i < quads; ++i)
            canvas.DrawQuad(rect, color, texture);
    }
    void DrawWorld(Canvas2D& canvas, const Camera&) override {
        ++worldCalls;
        // A 1 m square standing 5 m ahead, half hidden behind a box.
        canvas.DrawQuad(Rect{-0.5f, -0.5f, 1.0f, 1.0f}, Color{0, 0, 1, 1});
        // The translation is multiplied on the right, so the square is moved in the world first
        // and then goes through the transform the canvas already had. The reset keeps the offset
        // away from whatever is drawn next.
        glm::mat4 at = canvas.Transform() * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
        canvas.SetTransform(at);
        canvas.DrawQuad(Rect{-0.5f, -0.5f, 1.0f, 1.0f}, Color{0, 0, 1, 1});
        canvas.ResetTransform();
    }
};

TEST_F(OffscreenTest, OverlaysDrawInSortOrderBatchedInScreenPixelsWithYUp) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    TestOverlay red, green;
    red.color = Color{1, 0, 0, 1};
    red.rect = Rect{0, 0, 40, 30};
    red.quads = 50; // fifty quads of one texture are one draw call
    green.color = Color{0, 1, 0, 1};
    green.rect = Rect{20, 0, 40, 30};
    // Green is added first but has the higher order, so that being on top can't come from the
    // order of adding. If the second call for red took effect, red would cover the pixel (30, 5),
    // where the two overlap.
    Renderer::Instance()->AddOverlay(&green, 10);
    Renderer::Instance()->AddOverlay(&red, 5);
    Renderer::Instance()->AddOverlay(&red, 50); // already there: keeps its place
    // The renderer is given pointers to overlays on this stack. The guard is declared after them,
    // so it is destroyed first and takes them out while they still exist, also when an ASSERT
    // leaves early.
    ScopedRestore removeOverlays([&] {
        Renderer::Instance()->RemoveOverlay(&green);
        Renderer::Instance()->RemoveOverlay(&red);
    });
    Frames(1);
    Picture p = Read();
    EXPECT_EQ(PixelAt(p, 5, 5), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAt(p, 30, 5), (std::array<int, 3>{0, 255, 0})) << "the higher sort order is on top";
    EXPECT_EQ(PixelAt(p, 5, 40), (std::array<int, 3>{0, 0, 0})) << "y counts up from the bottom";
    EXPECT_EQ(Renderer::Instance()->Stats().OverlayDrawCalls, 2);
    EXPECT_EQ(red.screenCalls, 1);
    EXPECT_EQ(red.worldCalls, 1);

    // A glyph-like coverage texture is white with the coverage as alpha.
    std::unique_ptr<Texture> atlas = Texture::Create(4, 4, ETextureFormat::Alpha8);
    ASSERT_NE(atlas, nullptr);
    // One byte per pixel, top row first: two rows at 128 and two empty ones. Over a quad 30 pixels
    // high, row 25 from the bottom falls into the covered half and row 3 into the empty one.
    const uint8_t half[16] = {128, 128, 128, 128, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0};
    atlas->Update(0, 0, 4, 4, half); // the top half half-covered
    red.texture = atlas.get();
    red.quads = 1;
    red.color = Color{1, 1, 1, 1};
    // Green starts at column 20, where the pixels below are read, so it has to go first. The guard
    // removes it once more at the end, which must do nothing.
    Renderer::Instance()->RemoveOverlay(&green);
    Frames(1);
    p = Read();
    EXPECT_NEAR(PixelAt(p, 20, 25)[1], 128, 2) << "top half: white at half coverage over black";
    EXPECT_EQ(PixelAt(p, 20, 3)[1], 0) << "bottom half: nothing";
}

TEST_F(OffscreenTest, WorldOverlaysAndBillboardsAreHiddenByTheWorldUnlessToldOtherwise) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    MakeBox(scene, {0.5f, 0, 3}, "Box", Assets::Load<Material>("materials/gift"));
    TestOverlay overlay;
    // The world square at 5 m reaches about 15 pixels either side of the centre, so 10 to the left
    // shows it bare and 5 to the right has the box in front.
    int behind = WIDTH / 2 + 5; // the box's left edge is at the centre of the view
    {
        Renderer::Instance()->AddOverlay(&overlay);
        // The block ends the overlay here, so its blue square can't colour the pixels of the
        // billboard checks that follow.
        ScopedRestore removeOverlay([&] { Renderer::Instance()->RemoveOverlay(&overlay); });
        Frames(1);
        Picture p = Read();
        EXPECT_EQ(PixelAt(p, WIDTH / 2 - 10, HEIGHT / 2)[2], 255) << "the world square shows beside the box";
        EXPECT_LT(PixelAt(p, behind, HEIGHT / 2)[2], 100) << "and is hidden behind it";
    }

    SceneObject* icon = scene->CreateObject("Icon");
    // At 6 m the icon is 1.5 m wide and reaches from about 6 pixels left of the centre to 32 right
    // of it, so the same pixel lies on the icon as well as on the box.
    icon->GetTransform().SetPosition({0.5f, 0, 6});
    Billboard* b = icon->AddComponent<Billboard>();
    b->Image = Assets::Load<Sprite>("sprites/Alert.png");
    b->Size = Vector2(1.5f, 0.0f);
    Frames(1);
    std::array<int, 3> hidden = PixelAt(Read(), behind, HEIGHT / 2);
    EXPECT_GT(hidden[0], hidden[1] + 60) << "behind the red box the icon is hidden";
    b->DepthTest = false;
    Frames(1);
    std::array<int, 3> shown = PixelAt(Read(), behind, HEIGHT / 2);
    EXPECT_GT(shown[1], 150) << "an icon that ignores depth shows through: gold";
    EXPECT_GT(shown[0], 200);
}

TEST_F(OffscreenTest, CamerasDrawByDepthAndOnlyTheLayersTheySee) {
    Scene* scene = MakeScene();
    Camera* main = MakeCamera(scene);
    // A mask has one bit per layer. This one has all bits but 17, and the second camera gets
    // exactly that bit, so no object is drawn by both.
    main->SetCullingMask(~(1u << 17)); // everything but the hands
    MeshRenderer* wall = MakeBox(scene, {0, 0, 5}, "Box", Assets::Load<Material>("materials/wall"));
    wall->GetTransform().SetLocalScale({20, 20, 1});
    MeshRenderer* hand = MakeBox(scene, {0, 0, 2}, "Box", Assets::Load<Material>("materials/tree"));
    hand->GetObject()->SetLayer(17);
    hand->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Frames(1);
    std::array<int, 3> before = PixelAt(Read(), WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(before[0], 100);
    EXPECT_GE(before[0], before[1]) << "the main camera does not see the hands' layer: plaster, not green";

    // This camera stands at the origin like the first and sees the box at 2 m in the centre. It
    // has no main tag, and its higher depth makes it draw second.
    SceneObject* o = scene->CreateObject("HandsCamera");
    Camera* hands = o->AddComponent<Camera>();
    hands->SetDepth(1);
    // Clearing only depth keeps the first camera's colours, while the hands are no longer tested
    // against the depth of the world.
    hands->SetClearFlags(ECameraClear::DepthOnly);
    hands->SetCullingMask(1u << 17);
    Frames(1);
    Picture p = Read();
    std::array<int, 3> centre = PixelAt(p, WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(centre[1], centre[0] + 20) << "the second camera draws the green hands over the world";
    // The wall fills the whole view, so the corner can be compared with the pixel taken earlier
    // from the centre.
    EXPECT_EQ(PixelAt(p, 10, 10), before) << "and keeps what the first camera drew around them";
    EXPECT_EQ(Renderer::Instance()->Stats().Cameras, 2);
}

TEST_F(OffscreenTest, QualityLevelsChangeShadowsResolutionAndSmoothingAtRunTime) {
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("Lit"), nullptr);
    struct Result {
        int shadowCasters;
        int distinct; // colours along a box edge: smoothing adds in-between ones
        Picture picture;
    } results[3];
    // Starts on High and comes down, then goes up to Normal, so both directions are switched while
    // the scene is running. Results are stored by level, not by order.
    for (int level : {2, 0, 1}) {
        Quality::SetLevel(level);
        Frames(2);
        const RenderStats& s = Renderer::Instance()->Stats();
        EXPECT_EQ(s.GLErrors, 0) << level;
        results[level].shadowCasters = s.ShadowCasters;
        results[level].picture = Read();
        EXPECT_EQ(results[level].picture.width, WIDTH) << "overlays and screenshots keep the full size";
    }
    EXPECT_EQ(results[0].shadowCasters, 0) << "Low draws no shadows";
    EXPECT_GT(results[1].shadowCasters, 0);
    EXPECT_GT(results[2].shadowCasters, 0);
    // Adds up the differences over all 320 * 180 * 4 = 230400 channel values, so 100000 means less
    // than half a step per value on average. The sizes must be equal.
    auto difference = [](const Picture& a, const Picture& b) {
        long sum = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        return sum;
    };
    EXPECT_GT(difference(results[0].picture, results[1].picture), 100000) << "Low looks different";
    EXPECT_GT(difference(results[2].picture, results[1].picture), 1000) << "High smooths edges and shadows";
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(OffscreenTest, DebugLinesAreDrawnOverTheViewThenCleared) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    MakeBox(scene, {0, 0, 4}, "Box", Assets::Load<Material>("materials/wall"));
    DebugLines::SetEnabled(true);
    // The switch is shared by the whole process, so it is turned off again however the test ends.
    ScopedRestore disableLines([] { DebugLines::SetEnabled(false); });
    DebugLines::Add({-5, 0, 5}, {5, 0, 5}, Color{0, 1, 0, 1}); // behind the box, drawn over it
    Frames(1);
    EXPECT_TRUE(DebugLines::Lines().empty());
    Picture p = Read();
    int green = 0;
    // The line lies at eye level, right on the border between two pixel rows, so a few rows are
    // searched instead of one. Only the pure line colour counts; the pale wall has red in it.
    for (int y = HEIGHT / 2 - 2; y <= HEIGHT / 2 + 2; ++y) {
        if (PixelAt(p, WIDTH / 2, y)[1] == 255 && PixelAt(p, WIDTH / 2, y)[0] == 0) ++green;
    }
    EXPECT_GE(green, 1);
    Frames(1);
    p = Read();
    // The line has no red at all and the wall has, so any red here means that the wall is showing
    // again.
    EXPECT_NE(PixelAt(p, WIDTH / 2, HEIGHT / 2)[0], 0) << "gone the next frame";
}

TEST_F(OffscreenTest, ACoveredViewDrawsOnlyTheScreenOverlays) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    MakeBox(scene, {0, 0, 4}, "Box", Assets::Load<Material>("materials/wall"));
    TestOverlay overlay;
    overlay.color = Color{1, 0, 0, 1};
    overlay.rect = Rect{0, 0, 40, 30};
    Renderer::Instance()->AddOverlay(&overlay);
    // Being covered is a state of the shared renderer, so the guard takes it back too; otherwise
    // later tests would see no world.
    ScopedRestore removeOverlay([&] {
        Renderer::Instance()->RemoveOverlay(&overlay);
        Renderer::Instance()->SetViewCovered(false);
    });
    Renderer::Instance()->SetViewCovered(true);
    Frames(1);
    EXPECT_EQ(Renderer::Instance()->Stats().Cameras, 0);
    EXPECT_EQ(Renderer::Instance()->Stats().Objects, 0);
    // World overlays are drawn as part of a camera's view, so without a camera they are not
    // called, while the screen part still is.
    EXPECT_EQ(overlay.worldCalls, 0);
    EXPECT_EQ(overlay.screenCalls, 1);
    Picture covered = Read();
    EXPECT_EQ(PixelAt(covered, 5, 5), (std::array<int, 3>{255, 0, 0})) << "the covering view is still drawn";
    EXPECT_LT(PixelAt(covered, WIDTH / 2, HEIGHT / 2)[0], 50) << "the wall behind it is not";

    Renderer::Instance()->SetViewCovered(false);
    Frames(1);
    EXPECT_EQ(Renderer::Instance()->Stats().Cameras, 1);
    EXPECT_GT(Renderer::Instance()->Stats().Objects, 0);
    EXPECT_GT(PixelAt(Read(), WIDTH / 2, HEIGHT / 2)[0], 100) << "the wall shows again";
}

// Live GL names of each kind, counted over the low names the driver hands out first.
struct GpuObjects {
    int textures = 0, buffers = 0, vertexArrays = 0, framebuffers = 0;
};
// The glIs functions are true only for names that exist and have been bound once, so names merely
// reserved don't count. Each kind of object has its own numbering, so every name is asked about
// four times. A current context is needed.
GpuObjects CountGpuObjects() {
    GpuObjects n;
    for (GLuint name = 1; name < 4096; ++name) {
        n.textures += glIsTexture(name) ? 1 : 0;
        n.buffers += glIsBuffer(name) ? 1 : 0;
        n.vertexArrays += glIsVertexArray(name) ? 1 : 0;
        n.framebuffers += glIsFramebuffer(name) ? 1 : 0;
    }
    return n;
}

// Every game loads the level again: its meshes and pictures are already on the GPU and must not go there twice.
TEST_F(OffscreenTest, LoadingASceneAgainMakesNoNewGpuObjects) {
    // High has smoothing and the largest shadow map, so the buffers and textures for those are
    // part of the count.
    Quality::SetLevel(int(EQualityLevel::High));
    ASSERT_NE(SceneManager::LoadScene("Lit"), nullptr);
    Frames(3);
    // Counted after three frames and not right after loading, so that what is only made while
    // drawing is already there.
    GpuObjects first = CountGpuObjects();
    EXPECT_GT(first.textures, 0);
    EXPECT_GT(first.buffers, 0);
    for (int load = 0; load < 2; ++load) {
        ASSERT_NE(SceneManager::LoadScene("Lit"), nullptr);
        Frames(3);
        GpuObjects again = CountGpuObjects();
        // The counts must be equal, so losing objects fails as well as gaining them. The first
        // load was number 1, hence load + 2 in the message.
        EXPECT_EQ(again.textures, first.textures) << "load " << load + 2;
        EXPECT_EQ(again.buffers, first.buffers) << "load " << load + 2;
        EXPECT_EQ(again.vertexArrays, first.vertexArrays) << "load " << load + 2;
        EXPECT_EQ(again.framebuffers, first.framebuffers) << "load " << load + 2;
    }
}

// Heap in use (small blocks and mapped ones), where the software driver keeps the buffers a frame streams.
size_t HeapInUse() {
    // These figures come from glibc: uordblks is what is in use in the ordinary heap and hblkhd
    // what was mapped directly, as large blocks are.
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The GUI switches pictures often, and each switch streams its vertices into a fresh buffer. Nothing presents an
// offscreen frame, so unless the frame is handed to the driver it keeps every one of those buffers, frame after
// frame.
TEST_F(OffscreenTest, OffscreenFramesLetGoOfTheBuffersTheyStreamed) {
    Scene* scene = MakeScene();
    MakeCamera(scene);
    std::unique_ptr<Texture> a = Texture::Create(8, 8, ETextureFormat::RGBA8);
    std::unique_ptr<Texture> b = Texture::Create(8, 8, ETextureFormat::RGBA8);
    ASSERT_TRUE(a && b);
    // Neighbouring quads never have the same texture, so none can join the batch before it and
    // every frame makes 200 separate draw calls.
    struct SwitchingOverlay : IRenderOverlay {
        const Texture* pictures[2] = {};
        void DrawScreen(Canvas2D& canvas) override {
            for (int i = 0; i < 200; ++i)
                canvas.DrawQuad(Rect{float(i), 0, 10, 10}, Color{1, 1, 1, 1}, pictures[i % 2]);
        }
    } overlay;
    overlay.pictures[0] = a.get();
    overlay.pictures[1] = b.get();
    Renderer::Instance()->AddOverlay(&overlay);
    ScopedRestore removeOverlay([&] { Renderer::Instance()->RemoveOverlay(&overlay); });
    // The first frames may fill caches and pools that are kept for good, so the starting figure is
    // taken only after them.
    Frames(20);
    EXPECT_GE(Renderer::Instance()->Stats().OverlayDrawCalls, 200);
    size_t settled = HeapInUse();
    // With no figures both readings would be 0 and the check would pass without testing anything.
    if (settled == 0) GTEST_SKIP() << "this build's allocator keeps no figures (sanitizers)";
    Frames(300);
    // The sizes are unsigned, so a heap that has shrunk would wrap to a huge number; it counts as
    // no growth.
    size_t grown = HeapInUse() > settled ? HeapInUse() - settled : 0;
    // 300 frames make 60000 switches, so 4 MB allows about 70 bytes for each. Keeping a buffer per
    // switch would go well beyond that.
    EXPECT_LT(grown, size_t(4) << 20) << "300 frames kept " << grown / 1024 << " KB";
}

} // namespace
