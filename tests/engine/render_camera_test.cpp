// Cameras and quality levels without any GL: projections against known values (behind the camera too), the
// field-of-view clamp, the main camera, and the headless renderer that never exists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// The tests run on a 200 x 100 screen, so the aspect is 2 and the centre is pixel (100, 50); the
// expected numbers below hold only for that size.
class CameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The screen size is shared state: it is read before SetSize overwrites it, and TearDown
        // puts it back for whatever runs next.
        m_Width = Screen::Width();
        m_Height = Screen::Height();
        Screen::SetSize(200, 100);
        m_Scene = World::Instance().AddScene(World::Instance().NewScene("Cameras"));
        m_Scene->GoLive();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Screen::SetSize(m_Width, m_Height);
    }
    // Each call adds one more object to the live scene, so the order of calls is the order in
    // which the cameras exist. The default tag makes the camera a candidate for Camera::Main().
    Camera* Make(const char* tag = "MainCamera") {
        SceneObject* o = m_Scene->CreateObject("Camera");
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
    Scene* m_Scene = nullptr;
    int m_Width = 0, m_Height = 0;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// At 90 degrees the pixel column is (1 + x / (depth * aspect)) / 2 * width: the point (10, 0, 10)
// gives 10 / 20 = 0.5 and so column 150. At depth -10 the division flips both signs, so (10, 5,
// -10) lands on (50, 25), and the negative z tells callers that the point is behind.
TEST_F(CameraTest, WorldToScreenPointGivesPixelsWithYUpAndDepthAlsoBehindTheCamera) {
    Camera* c = Make();
    c->SetFieldOfView(90.0f); // tan(45) = 1: a point at depth d and height d/2 sits halfway up
    struct Case {
        const char* what;
        Vector3 cameraAt, cameraEuler, world, screen;
    } cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {100, 50, 10}},
        {"right: x / aspect / depth", {0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {150, 50, 10}},
        {"up is up", {0, 0, 0}, {0, 0, 0}, {0, 5, 10}, {100, 75, 10}},
        {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-20, -10, 10}, {0, 0, 10}},
        {"behind: mirrored through the centre", {0, 0, 0}, {0, 0, 0}, {10, 5, -10}, {50, 25, -10}},
        {"behind, straight back", {0, 0, 0}, {0, 0, 0}, {0, 0, -3}, {100, 50, -3}},
        {"camera moved", {5, 2, -4}, {0, 0, 0}, {5, 2, 6}, {100, 50, 10}},
        {"camera turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {100, 50, 10}},
        {"camera turned right, point on its left", {0, 0, 0}, {0, 90, 0}, {10, 0, 20}, {0, 50, 10}},
        {"camera looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {100, 50, 10}},
    };
    for (const Case& k : cases) {
        c->GetTransform().SetPosition(k.cameraAt);
        c->GetTransform().SetEulerAngles(k.cameraEuler);
        ExpectNear(c->WorldToScreenPoint(k.world), k.screen, 1e-3f, k.what);
        Vector3 v = c->WorldToViewportPoint(k.world);
        // Viewport coordinates are the pixels divided by the screen size, so column 150 becomes
        // 0.75; the depth stays in world units.
        ExpectNear(v, Vector3(k.screen.x / 200.0f, k.screen.y / 100.0f, k.screen.z), 1e-5f, k.what);
    }

    // A point exactly in the camera's plane gives finite numbers.
    c->GetTransform().SetPosition({0, 0, 0});
    // The last case left the camera pitched by 90 degrees. Level again, it sees (1, 0, 0) at depth
    // 0, where a plain perspective divide would give infinity.
    c->GetTransform().SetEulerAngles({0, 0, 0});
    Vector3 side = c->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
    EXPECT_EQ(side.z, 0.0f);
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldAndRaysStartOnTheNearPlane) {
    Camera* c = Make();
    c->GetTransform().SetPosition({1, 2, 3});
    c->GetTransform().SetEulerAngles({10, 40, 0});
    c->SetFieldOfView(70.0f);
    const Vector3 points[] = {{1, 2, 10}, {-3, 0.5f, 8}, {6, 4, 20}};
    for (const Vector3& p : points) {
        Vector3 s = c->WorldToScreenPoint(p);
        // The z of the screen point carries the depth, which the way back needs to pick one point
        // on the line of sight. The ray needs no depth, so Vector2 drops it.
        ExpectNear(c->ScreenToWorldPoint(s), p, 1e-3f, "round trip");
        Ray ray = c->ScreenPointToRay(Vector2(s));
        Vector3 toPoint = Math::Normalize(p - ray.Origin);
        // Both vectors have length 1, so a dot product of 1 means that the point lies on the ray.
        // The origin must have the near clip distance as its depth, not as its distance from the
        // camera, which is larger away from the centre.
        EXPECT_NEAR(Math::Dot(toPoint, ray.Direction), 1.0f, 1e-5f);
        EXPECT_NEAR(c->WorldToScreenPoint(ray.Origin).z, c->NearClip(), 1e-4f);
    }
    Ray centre = c->ScreenPointToRay({100, 50});
    ExpectNear(centre.Direction, c->GetTransform().Forward(), 1e-5f, "the centre ray looks forward");
}

TEST_F(CameraTest, FieldOfViewStaysWithinOneTo179Degrees) {
    Camera* c = Make();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits themselves are kept exactly, hence EXPECT_EQ. NaN compares false with everything,
    // so the order of comparisons inside a clamp decides where it ends; it has to be 1 here.
    struct Case {
        float asked, kept;
    } cases[] = {{60.0f, 60.0f},   {180.0f, 179.0f}, {1e9f, 179.0f},
                 {179.0f, 179.0f}, {0.0f, 1.0f},     {-30.0f, 1.0f},
                 {1.0f, 1.0f},     {nan, 1.0f},      {std::numeric_limits<float>::infinity(), 179.0f}};
    for (const Case& k : cases) {
        c->SetFieldOfView(k.asked);
        EXPECT_EQ(c->FieldOfView(), k.kept) << k.asked;
    }
    c->SetFieldOfView(180.0f);
    glm::mat4 p = c->ProjectionMatrix();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(std::isfinite(p[i][j]));
    }
    // The tangent of 89.5 degrees is about 114.6, so the offset is 0.5 / (2 * 114.6) = 0.0022 of
    // half the screen, or about pixel 100.2.
    Vector3 wide = c->WorldToScreenPoint({0.5f, 0.0f, 1.0f});
    EXPECT_TRUE(std::isfinite(wide.x));
    EXPECT_GT(wide.x, 100.0f);
    EXPECT_LT(wide.x, 101.0f) << "almost everything is near the centre at 179 degrees";

    // Scene data is clamped too, and the game's blend back from 180 works on the clamped value.
    SceneObject* o = m_Scene->CreateObject("Data");
    // The object stays inactive while the raw values are written and is checked only after
    // activation, when the limits must hold.
    o->SetActive(false);
    Camera* d = o->AddComponent<Camera>();
    // Stands in for loaded scene data: it writes through the field references, so no setter sees
    // the values. All three are out of range, the far plane even lying behind the camera.
    struct Setter : FieldVisitor {
        void Value(const char* name, float& v) override {
            if (std::string(name) == "FieldOfView") v = 200.0f;
            if (std::string(name) == "Near") v = 0.0f;
            if (std::string(name) == "Far") v = -1.0f;
        }
    } setter;
    d->Fields(setter);
    o->SetActive(true);
    EXPECT_EQ(d->FieldOfView(), 179.0f);
    EXPECT_GE(d->NearClip(), Camera::MIN_NEAR);
    EXPECT_GT(d->FarClip(), d->NearClip());
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = Make("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
    Camera* main = Make();
    Camera* second = Make();
    EXPECT_EQ(Camera::Main(), main);
    // A disabled component and an inactive object both take a camera out of the choice, and
    // enabling it again brings it back.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::PixelWidth(), 200);
    EXPECT_EQ(Camera::PixelHeight(), 100);
    EXPECT_FLOAT_EQ(other->Aspect(), 2.0f);
}

TEST_F(CameraTest, HeadlessThereIsNoRendererAndNothingTouchesGL) {
    // The null results below are only right without a context, so the test stops here if there is
    // one.
    ASSERT_FALSE(Screen::HasGL());
    EXPECT_EQ(Renderer::Install(), nullptr);
    EXPECT_EQ(Renderer::Instance(), nullptr);
    EXPECT_EQ(Texture::Create(8, 8, ETextureFormat::Alpha8), nullptr);
    // Uninstalling with nothing installed must do no harm.
    Renderer::Uninstall();
    Make();
    Step(3); // cameras, and the frame loop around them, run without a context
    EXPECT_NE(Camera::Main(), nullptr);
}

TEST_F(CameraTest, QualityLevelsSwitchAtRunTimeAndExpensiveChangesWaitWhenAsked) {
    // The level is shared by the whole process, so the last line of the test puts it back.
    int before = Quality::Level();
    ASSERT_EQ(Quality::Levels().size(), 3u);
    const char* names[] = {"Low", "Normal", "High"};
    for (int level = 0; level < 3; ++level) {
        // The version must grow with each switch, so that a reader can notice a change by
        // comparing numbers.
        uint32_t version = Quality::Version();
        Quality::SetLevel(level);
        EXPECT_EQ(Quality::Level(), level);
        EXPECT_EQ(Quality::LevelName(level), names[level]);
        EXPECT_GT(Quality::Version(), version);
        EXPECT_EQ(Quality::Current().Msaa, Quality::Levels()[size_t(level)].Msaa);
    }
    EXPECT_EQ(Quality::Current().Msaa, 4);
    EXPECT_GT(Quality::Current().ShadowMapSize, Quality::Levels()[1].ShadowMapSize);
    EXPECT_EQ(Quality::Levels()[0].ShadowMapSize, 0) << "Low has no shadows";
    EXPECT_LT(Quality::Levels()[0].ResolutionScale, 1.0f);

    // The loop ended on High with 4 samples. Without expensive changes the level and the shadow
    // map size switch at once, while the sample count stays at 4.
    Quality::SetLevel(1, false);
    EXPECT_EQ(Quality::Level(), 1);
    EXPECT_EQ(Quality::Current().Msaa, 4) << "anti-aliasing waits for a switch that applies expensive changes";
    EXPECT_EQ(Quality::Current().ShadowMapSize, 1024);
    // Asking for the level already set still applies the change that was left waiting.
    Quality::SetLevel(1, true);
    EXPECT_EQ(Quality::Current().Msaa, 0);

    LogCapture log;
    // One past the last level and one below the first: each logs a line and leaves level 1 in
    // place.
    Quality::SetLevel(3);
    Quality::SetLevel(-1);
    EXPECT_EQ(Quality::Level(), 1);
    EXPECT_EQ(log.Count("No quality level"), 2u);
    EXPECT_EQ(Quality::LevelName(7), "");
    Quality::SetLevel(before);
}

} // namespace
