// Meshes and materials as assets, headless: the primitives' shape and winding, model files, the palette and
// material files, and the magenta fallbacks for anything unknown or broken.
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Points the asset system at the test fixtures and puts the previous roots back afterwards. The
// roots and the cache are shared by the whole process, so without this one test's assets would
// leak into the next.
class RenderAssetsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Roots = Assets::Roots();
        // Assets are cached by name, so the cache is emptied before the roots change; otherwise a
        // name loaded earlier could still return the asset from the old root.
        Assets::Clear();
        Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/render"});
    }
    void TearDown() override {
        // The world goes first because its renderers point to cached meshes and materials, which
        // the next call drops.
        WorldTest::TearDown();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }
    std::vector<std::string> m_Roots;
};

// Six times the signed volume of a closed mesh: positive when every face looks outwards (fronts clockwise as seen
// from outside in the game's left-handed space).
float SignedVolume(const Mesh& m) {
    float v = 0.0f;
    // Steps through whole triangles; the condition stops before an incomplete one at the end, and
    // an empty mesh gives zero.
    for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
        const Vector3& a = m.Positions[m.Indices[i]];
        const Vector3& b = m.Positions[m.Indices[i + 1]];
        const Vector3& c = m.Positions[m.Indices[i + 2]];
        v += Math::Dot(a, Math::Cross(b, c));
    }
    // Each term above is six times the signed volume of the tetrahedron between the origin and one
    // face. Faces turned towards the origin count negative, so in a closed mesh the parts outside
    // cancel out.
    return v / 6.0f;
}

// The expected volumes come from shapes of width 1. The capsule, for example, is a cylinder of
// radius 0.5 and height 1, which is pi / 4, plus two half spheres making pi / 6, giving the total
// height of 2. Flat facets cut inside the curves, hence the wider tolerances for round shapes.
TEST_F(RenderAssetsTest, PrimitivesAreClosedFacetedAndFaceOutwards) {
    const float PI = 3.14159265f;
    struct Case {
        EPrimitive primitive;
        Vector3 size;    // of the bounds
        float volume;    // of the ideal shape; facets come a little short
        float tolerance; // of the volume
    } cases[] = {
        {EPrimitive::Box, {1, 1, 1}, 1.0f, 1e-4f},
        {EPrimitive::RoundedBox, {1, 1, 1}, 0.9756f, 0.015f}, // edges rounded by 0.1
        {EPrimitive::Sphere, {1, 1, 1}, PI / 6, 0.07f},
        {EPrimitive::Cylinder, {1, 1, 1}, PI / 4, 0.04f},
        {EPrimitive::Cone, {1, 1, 1}, PI / 12, 0.015f},
        {EPrimitive::Capsule, {1, 2, 1}, PI / 4 + PI / 6, 0.09f},
    };
    for (const Case& c : cases) {
        const Mesh* m = Mesh::Primitive(c.primitive);
        const char* name = Mesh::PrimitiveName(c.primitive);
        ASSERT_NE(m, nullptr) << name;
        // Compares pointers, not contents: loading by the primitive's name must return the same
        // object as asking for it in code.
        EXPECT_EQ(m, Assets::Load<Mesh>(name)) << "code and scene data share one mesh";
        EXPECT_FALSE(m->IsFallback());
        // The three arrays run in parallel and share one index, so a difference in length would
        // mean reading past the end of one of them.
        EXPECT_EQ(m->Positions.size(), m->Normals.size());
        EXPECT_EQ(m->Positions.size(), m->Uvs.size());
        Vector3 size = m->BoundsMax - m->BoundsMin;
        EXPECT_NEAR(Math::Distance(size, c.size), 0.0f, 1e-4f) << name;
        // A single flipped face lowers the sum, so this checks the winding, while the loop below
        // checks the stored normals separately.
        EXPECT_NEAR(SignedVolume(*m), c.volume, c.tolerance) << name;
        for (size_t i = 0; i + 2 < m->Indices.size(); i += 3) {
            // Flat shading: the three corners of a face share its normal, which points away from the centre.
            const Vector3& n = m->Normals[m->Indices[i]];
            EXPECT_EQ(n, m->Normals[m->Indices[i + 2]]);
            Vector3 centre =
                (m->Positions[m->Indices[i]] + m->Positions[m->Indices[i + 1]] + m->Positions[m->Indices[i + 2]]) /
                3.0f;
            // This works because these shapes are convex and surround the origin, so the direction
            // from the origin to a face's centre agrees with its outward normal.
            ASSERT_GT(Math::Dot(n, centre), 0.0f) << name << " face " << i / 3;
        }
    }
    // Plane and quad are flat and enclose no volume, so they are checked apart from the table, by
    // the direction they face.
    const Mesh* plane = Mesh::Primitive(EPrimitive::Plane);
    EXPECT_EQ(plane->TriangleCount(), 2u);
    EXPECT_EQ(plane->Normals[0], Math::UP);
    EXPECT_EQ(Mesh::Primitive(EPrimitive::Quad)->Normals[0], Vector3(0, 0, -1)) << "faces a camera looking along +Z";
}

TEST_F(RenderAssetsTest, ModelFilesAreMirroredIntoTheGameAndBrokenOnesBecomeMagentaBoxes) {
    LogCapture log;
    const Mesh* star = Assets::Load<Mesh>("meshes/Star.obj");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->IsFallback());
    EXPECT_EQ(star->TriangleCount(), 40u) << "ten front, ten back and twenty rim triangles";
    EXPECT_NEAR(star->BoundsMax.y, 0.5f, 1e-4f);
    EXPECT_GT(SignedVolume(*star), 0.0f) << "counter-clockwise fronts of the file face outwards in the game";
    EXPECT_TRUE(log.Lines().empty());

    struct Case {
        const char* path;
        const char* line;
    } cases[] = {
        {"meshes/Broken.obj", "meshes/Broken.obj: line 4: a face needs three or more corners"},
        {"meshes/Nowhere.obj", "Missing asset \"meshes/Nowhere.obj\""},
        {"Cube", "Unknown mesh \"Cube\": neither a primitive"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps its counts apart from those of the earlier cases.
        LogCapture bad;
        const Mesh* m = Assets::Load<Mesh>(c.path);
        ASSERT_NE(m, nullptr) << c.path;
        EXPECT_TRUE(m->IsFallback()) << c.path;
        // Six sides of two triangles each.
        EXPECT_EQ(m->TriangleCount(), 12u) << "a box stands in";
        EXPECT_EQ(bad.Count(c.line), 1u) << c.path;
        EXPECT_LE(bad.Lines().size(), 2u) << c.path;
        // Loading the same bad name again must stay quiet, or an object that asks repeatedly would
        // fill the log.
        Assets::Load<Mesh>(c.path);
        EXPECT_EQ(bad.Count(c.line), 1u) << "reported once";
    }
    // One face of four corners has to be split into two triangles. Position and texture indices
    // are given separately in the file, and both must follow the reversed order.
    std::unique_ptr<Mesh> quad = Mesh::ParseObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                                "f 1/1 2/2 3/3 4/4\n",
                                                "quad.obj");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->TriangleCount(), 2u);
    // Slot 2 holds the file's second corner (1, 0, 0), mirrored to x = -1, and slot 1 holds the
    // third corner with its texture coordinate (1, 1). The first triangle thus runs through
    // corners 1, 3, 2.
    EXPECT_EQ(quad->Positions[2], Vector3(-1, 0, 0)) << "x is mirrored, corners reversed";
    EXPECT_EQ(quad->Uvs[1], Vector2(1, 1));
    EXPECT_EQ(quad->Normals[0], Vector3(0, 0, 1)) << "a face towards the file's +Z still faces +Z";
}

TEST_F(RenderAssetsTest, PicturesArePngFilesWithEveryChunkInsideAndOthersAreRefusedWithOneLine) {
    LogCapture log;
    const Sprite* checker = Assets::Load<Sprite>("sprites/Checker.png");
    ASSERT_NE(checker, nullptr);
    EXPECT_GT(checker->Width, 0);
    EXPECT_TRUE(log.Lines().empty());

    struct Case {
        const char* path;
        const char* line;
    } cases[] = {
        // A picture the decoder could read, but in a format the game never ships.
        {"sprites/NotAPng.png", "Damaged image \"sprites/NotAPng.png\": not a PNG file"},
        // 85 bytes of a 4 x 4 picture whose second chunk claims 2 GiB of data.
        {"sprites/HugeChunk.png", "Damaged image \"sprites/HugeChunk.png\": a chunk runs past the end of the file"},
        {"sprites/Cut.png", "Damaged image \"sprites/Cut.png\": a chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        LogCapture bad;
        EXPECT_EQ(Assets::Load<Sprite>(c.path), nullptr) << c.path;
        ASSERT_EQ(bad.Lines().size(), 1u) << c.path;
        // The whole line is compared, so the path and the reason are both part of what is
        // promised.
        EXPECT_EQ(bad.Lines()[0], c.line);
    }
}

// A material name leads either to an entry in the shared palette or to a file of its own, and a
// file takes precedence over a palette entry of the same name.
TEST_F(RenderAssetsTest, MaterialsComeFromThePaletteOrTheirOwnFile) {
    LogCapture log;
    const Material* gift = Assets::Load<Material>("materials/gift");
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->IsFallback());
    // Colours are the hex bytes divided by 255 with no further conversion: 0xd7 is 215, which
    // gives about 0.843.
    EXPECT_NEAR(gift->Color.r, 0xd7 / 255.0f, 1e-4f);
    EXPECT_NEAR(gift->Color.g, 0x44 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(gift->Shininess, 0.3f);
    EXPECT_FALSE(gift->IsTransparent());

    const Material* glass = Assets::Load<Material>("materials/glass");
    EXPECT_TRUE(glass->IsTransparent());
    EXPECT_FLOAT_EQ(glass->Color.a, 0.35f);

    const Material* eye = Assets::Load<Material>("materials/guard_eye");
    EXPECT_GT(eye->Emission.b, 0.9f) << "a strong glow reaches the full colour";
    EXPECT_NEAR(Assets::Load<Material>("materials/star")->Emission.r, 0.6f, 1e-4f) << "strength 1.5 glows at 60 %";

    const Material* poster = Assets::Load<Material>("materials/Poster.json");
    ASSERT_NE(poster->Texture, nullptr);
    EXPECT_EQ(poster->Texture->Width, 4);
    EXPECT_TRUE(poster->Unlit);
    EXPECT_TRUE(poster->DoubleSided);
    EXPECT_EQ(poster->Tiling, Vector2(2, 1));
    EXPECT_EQ(poster->WorldSize, 0.0f) << "the mesh's own texture coordinates";
    EXPECT_FLOAT_EQ(Assets::Load<Material>("materials/Paving.json")->WorldSize, 1.0f);
    EXPECT_EQ(poster->Color, (Color{1, 1, 1, 1})) << "a file of its own names the palette's colours";
    EXPECT_EQ(Assets::Load<Material>("materials/Poster"), Assets::Load<Material>("materials/Poster")) << "cached";
    // The name works without its extension too: "materials/Poster" finds Poster.json.
    EXPECT_FALSE(Assets::Load<Material>("materials/Poster")->IsFallback()) << "the file wins over the palette";
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Each case fails at a different point: no such entry, a bad colour, a texture that is missing, a
// value out of range, and a path that does not name a material. The result is the same magenta
// material and exactly one log line, so a missing texture must not be followed by a second
// complaint about the material.
TEST_F(RenderAssetsTest, UnknownOrBrokenMaterialsAreMagentaWithOneLine) {
    struct Case {
        const char* path;
        const char* line;
    } cases[] = {
        {"materials/nothing", "Unknown material \"materials/nothing\": materials/palette.json has no material"},
        {"materials/bad_colour", "materials/palette.json: materials.bad_colour: unknown colour mauve; drawing it"},
        {"materials/Torn.json", "Missing asset \"sprites/Missing.png\""},
        {"materials/sunk_paving", "materials.sunk_paving: \"world_size\" must be a number of metres from 0 to 100"},
        {"sprites/Alert.png", "Unknown material \"sprites/Alert.png\": materials are named"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const Material* m = Assets::Load<Material>(c.path);
        ASSERT_NE(m, nullptr) << c.path;
        EXPECT_TRUE(m->IsFallback()) << c.path;
        EXPECT_EQ(m->Color, (Color{1, 0, 1, 1})) << c.path;
        EXPECT_EQ(log.Lines().size(), 1u) << c.path;
        // The message is built when the count is wrong, which includes an empty log, so it checks
        // for that before calling front.
        EXPECT_EQ(log.Count(c.line), 1u) << c.path << ": " << (log.Lines().empty() ? "" : log.Lines().front());
    }
    EXPECT_TRUE(Material::Fallback().IsFallback());
    EXPECT_FALSE(Material::Default().IsFallback());
}

TEST_F(RenderAssetsTest, ABrokenPaletteIsReportedOnceForAllItsMaterials) {
    // SetUp has just cleared the cache and nothing has been loaded since, so changing the roots
    // needs no further clearing.
    Assets::SetRoots({std::string(MERROWBY_FIXTURES_DIR) + "/render/broken_palette"});
    LogCapture log;
    // Three names plus a repeat. The palette's parse error has to be remembered for the file as a
    // whole, because remembering it by material would give three lines.
    for (const char* path : {"materials/floor", "materials/wall", "materials/roof", "materials/floor"}) {
        const Material* m = Assets::Load<Material>(path);
        ASSERT_NE(m, nullptr) << path;
        EXPECT_TRUE(m->IsFallback()) << path;
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line and leaves the parser's further wording open.
    EXPECT_EQ(log.Lines()[0].rfind("materials/palette.json: malformed data: parse error at line 6", 0), 0u)
        << log.Lines()[0];
}

// The size is taken from the header and refused before decoding. At four bytes a pixel, 23170 x
// 23170 would need 2,147,395,600 bytes, so a file of 68 bytes could otherwise claim that much
// memory.
TEST_F(RenderAssetsTest, APictureLargerThanATextureIsRefusedFromItsHeader) {
    // 68 bytes that claim 23170 x 23170 grey pixels: 2 GiB once decoded to colour.
    LogCapture log;
    EXPECT_EQ(Assets::Load<Sprite>("sprites/Huge.png"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Damaged image \"sprites/Huge.png\": 23170 x 23170 px is larger than 4096 px a side");
    const Sprite* fine = Assets::Load<Sprite>("sprites/Checker.png");
    ASSERT_NE(fine, nullptr);
    // Decoded pictures hold four bytes per pixel without padding between rows.
    EXPECT_EQ(fine->Pixels.size(), size_t(fine->Width) * size_t(fine->Height) * 4);
}

TEST_F(RenderAssetsTest, RenderersReadTheirFieldsFromSceneDataAndFollowTheirTransform) {
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("Lit");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    SceneObject* gift = scene->FindRoot("Gift");
    MeshRenderer* r = gift->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->GetMesh(), Mesh::Primitive(EPrimitive::RoundedBox));
    EXPECT_EQ(r->GetMaterial(), Assets::Load<Material>("materials/gift"));
    EXPECT_TRUE(r->IsHighlighted());
    EXPECT_TRUE(r->CastsShadows());
    EXPECT_FALSE(scene->FindPath("Guard/Head/Eye")->GetComponent<MeshRenderer>()->CastsShadows());
    EXPECT_NEAR(Math::Distance(r->WorldCenter(), {-1.3f, 0.35f, 0.2f}), 0.0f, 1e-5f);
    // The radius is half the diagonal of the scaled unit box: 0.7 times the square root of 3,
    // halved, or about 0.606.
    EXPECT_NEAR(r->WorldRadius(), 0.7f * std::sqrt(3.0f) * 0.5f, 1e-4f);
    gift->GetTransform().SetPosition({4, 0, 0});
    gift->GetTransform().SetLocalScale({2, 2, 2});
    // No update call comes between moving the object and reading it, so the centre and radius must
    // reflect the transform at the time of the call.
    EXPECT_NEAR(Math::Distance(r->WorldCenter(), {4, 0, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(r->WorldRadius(), std::sqrt(3.0f), 1e-4f);

    // The gift was highlighted when loaded, so this is a real change. The call must reach the
    // renderers below the object as well as its own, three in total.
    MeshRenderer::SetHighlightInChildren(*gift, false);
    std::vector<MeshRenderer*> all;
    gift->GetComponentsInChildren(all, true);
    ASSERT_EQ(all.size(), 3u);
    for (MeshRenderer* m : all)
        EXPECT_FALSE(m->IsHighlighted());
}

} // namespace
