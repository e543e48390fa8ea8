/*
 * Checks that a camera maps screen points to world points and rays and back without drift, that
 * its pixel rectangle and aspect follow the viewport and the target, and that the main camera and
 * the draw order come from the enabled cameras. Tests build their cameras through one helper and,
 * where pixels matter, fix the screen size first, because the aspect depends on it when no target
 * is set. A screen point carries its depth along the view as z, which makes projecting and
 * unprojecting inverses of each other. The last tests join the camera to the physics world and to
 * copying of objects.
 */
#include "Engine/Camera.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/Instantiator.h"
#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneObject.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// A fixed-size off-screen picture.
class FixedTarget : public CameraTarget {
public:
    FixedTarget(int w, int h) : _w(w), _h(h) {}
    int Width() const override { return _w; }
    int Height() const override { return _h; }

private:
    int _w, _h;
};

// Gives the camera a scene object of its own and returns the component; tests reach the object
// again through Object(). Angles are in degrees, and a positive x tilts the view down: at {0, 3,
// -3} with x = 45 the camera looks at the origin.
Ref<Camera> MakeCamera(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
    auto o = SceneObject::Create(name);
    o->SetPosition(position);
    o->SetEulerAngles(euler);
    return o->AddComponent<Camera>();
}

// Measures the length of the difference, so a single tolerance covers x, y and z together, depth
// included. A NaN makes the comparison false and therefore fails. The check is not fatal, so the
// loops that call it go on to their other points.
void ExpectNear(Vector3 got, Vector3 want, float tolerance, const std::string& what) {
    EXPECT_LE(glm::length(got - want), tolerance)
        << what << ": got " << Math::ToString(got) << ", want " << Math::ToString(want);
}

}  // namespace

// ------------------------------------------------------------------ screen <-> world

struct ViewCase {
    const char* name;
    bool orthographic;
    Vector3 position, euler;
    // Fractions of the target, measured from the bottom left. {0.25, 0.5, 0.5, 0.5} on the 540 x
    // 960 screen is the pixel rectangle {135, 480, 270, 480}.
    Rect viewport;
    int targetWidth, targetHeight;  // 0: the screen (540 x 960)
};

// EngineTest already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second fixture base.
class ScreenAndWorld : public EngineTest, public ::testing::WithParamInterface<ViewCase> {};

// Screen point -> ray -> world point at a depth -> screen point again, and the renderer's matrices agree.
TEST_P(ScreenAndWorld, RoundTripsWithoutDrift) {
    const ViewCase& c = GetParam();
    Screen::SetSize(540, 960);
    auto cam = MakeCamera("cam", c.position, c.euler);
    cam->SetOrthographic(c.orthographic);
    cam->SetFieldOfView(60);
    cam->SetOrthographicSize(2.5f);
    cam->SetNearClip(0.3f);
    cam->SetFarClip(200);
    cam->SetViewport(c.viewport);
    if (c.targetWidth > 0) cam->SetTarget(std::make_shared<FixedTarget>(c.targetWidth, c.targetHeight));
    // Read only after the viewport and the target are set, since both change the rectangle and,
    // through the aspect, the projection.
    const Rect px = cam->PixelRect();
    const Matrix4 viewProjection = cam->ProjectionMatrix() * cam->ViewMatrix();
    const Vector3 forward = cam->Object().Forward();

    for (Vector2 f : {Vector2{0, 0}, Vector2{1, 1}, Vector2{0.5f, 0.5f}, Vector2{0.13f, 0.87f}, Vector2{0.9f, 0.2f}}) {
        // The fractions span the camera's own rectangle, not the whole screen. In
        // perspective_viewport the centre is 135 + 0.5 * 270 = 270 across and 480 + 0.5 * 480 =
        // 720 up.
        const Vector2 screen{px.x + f.x * px.width, px.y + f.y * px.height};
        const Ray ray = cam->RayThroughScreen(screen);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-6f);
        ExpectNear(cam->ProjectToScreen(ray.Origin), {screen, 0.3f}, 1e-3f, "ray origin on the near plane");
        for (float depth : {0.3f, 3.0f, 57.0f, 200.0f}) {
            const Vector3 world = cam->UnprojectFromScreen({screen, depth});
            // The allowed error grows with depth, because a pixel covers more world there in
            // perspective: 0.002 up to depth 10, then 0.04 at depth 200.
            ExpectNear(cam->ProjectToScreen(world), {screen, depth}, 2e-3f * std::max(1.0f, depth / 10), "round trip");
            // The same point along the ray, reached by its depth along the view.
            const float along = (depth - 0.3f) / glm::dot(ray.Direction, forward);
            // Rays start at depth 0.3, so that depth is taken off first. Away from the centre a
            // perspective ray is slanted and must travel further than the depth it gains, hence
            // the division by the cosine. In an orthographic view the cosine is 1 and the distance
            // is simply depth - 0.3.
            ExpectNear(ray.PointAt(along), world, 1e-5f * std::max(1.0f, depth), "on the ray");
            // The renderer's matrices put it on the same pixel, with depth -1 at the near and 1 at the far plane.
            const Vector4 clip = viewProjection * Vector4(world, 1.0f);
            // Dividing by w gives the perspective shrinking; an orthographic projection leaves w
            // at 1, so the same line serves both.
            const Vector3 ndc = Vector3(clip) / clip.w;
            // Maps -1..1 onto the pixel rectangle with y pointing up. Both z values are 0, so this
            // compares the pixel alone; depth is checked separately below.
            ExpectNear({px.x + (ndc.x + 1) * 0.5f * px.width, px.y + (ndc.y + 1) * 0.5f * px.height, 0}, {screen, 0},
                       2e-3f * std::max(1.0f, depth / 10), "matrices");
            // Exact comparison works here because depth is copied from the same float literals.
            if (depth == 0.3f || depth == 200.0f) {
                EXPECT_NEAR(ndc.z, depth == 0.3f ? -1.0f : 1.0f, 1e-4f);
            }
        }
    }
}

// The lambda makes each case name part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ScreenAndWorld,
    ::testing::Values(ViewCase{"perspective", false, {0, 0, 0}, {}, {0, 0, 1, 1}, 0, 0},
                      ViewCase{"perspective_turned", false, {1, 2, -3}, {40, 30, 10}, {0, 0, 1, 1}, 0, 0},
                      ViewCase{"perspective_viewport", false, {0, 5, -4}, {50, 0, 0}, {0.25f, 0.5f, 0.5f, 0.5f}, 0, 0},
                      ViewCase{"perspective_target", false, {0, 1, -2}, {10, 180, 0}, {0, 0, 1, 1}, 256, 128},
                      ViewCase{"orthographic", true, {0, 0, -10}, {}, {0, 0, 1, 1}, 0, 0},
                      ViewCase{"orthographic_turned", true, {3, 4, 5}, {20, 250, 0}, {0.1f, 0, 0.8f, 0.6f}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ScreenOriginIsBottomLeftAndTheViewLooksAlongForward) {
    Screen::SetSize(540, 960);
    auto cam = MakeCamera("cam");  // at the origin looking along +z
    // Half of 540 x 960 is {270, 480}, and z returns the distance along the view, 5.
    ExpectNear(cam->ProjectToScreen({0, 0, 5}), {270, 480, 5}, 1e-3f, "straight ahead");
    const Vector3 upRight = cam->ProjectToScreen({1, 1, 5});
    EXPECT_GT(upRight.x, 270);
    EXPECT_GT(upRight.y, 480);
    // A point behind the camera still gets a result; the negative z is what tells it apart from a
    // visible one.
    EXPECT_LT(cam->ProjectToScreen({0, 0, -5}).z, 0);  // behind
    ExpectNear(cam->RayThroughScreen({270, 480}).Direction, {0, 0, 1}, 1e-6f, "centre ray");
}

// ------------------------------------------------------------------ numbers the camera fitting relies on

TEST_F(EngineTest, BoardCameraWidthAtTheBasePoint) {
    Screen::SetSize(500, 1000);  // aspect 0.5
    auto cam = MakeCamera("board", {0, 4, -2}, {50, 0, 0});
    cam->SetFieldOfView(60);
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.5f);
    // Stays valid after the camera is moved below, because only the position changes and not the
    // rotation.
    const Vector3 forward = cam->Object().Forward();
    const float tan30 = std::tan(30 * Math::Deg2Rad);

    // Measures between the left and right screen edges at mid-height. The camera is read at each
    // call, so the same lambda also measures from the fitted position.
    auto widthAt = [&](float depth) {
        return glm::length(cam->UnprojectFromScreen({500, 500, depth}) - cam->UnprojectFromScreen({0, 500, depth}));
    };
    // The visible height at depth d is 2 * d * tan(30), half of the 60 degree field of view being
    // 30. Aspect times that gives the width: 0.5 * 6 * 0.57735 = 1.73205.
    EXPECT_NEAR(widthAt(3), 0.5f * tan30 * 6, 1e-5f);
    EXPECT_NEAR(widthAt(3), 1.7320508f, 1e-5f);

    // Back along the view line until 2.1 units fit across at the base point.
    const Vector3 basePoint = cam->Object().Position() + forward * 3.0f;
    // The width formula solved for depth: 2.1 / 0.5 is a height of 4.2, and 4.2 / 1.1547 = 3.6373.
    const float fitted = 2.1f / 0.5f / (2 * tan30);
    EXPECT_NEAR(fitted, 3.6373067f, 1e-5f);
    // Moving along the forward line keeps the base point in the centre of the view and changes
    // only its depth, from 3 to the fitted value.
    cam->Object().SetPosition(basePoint - forward * fitted);
    EXPECT_NEAR(cam->ProjectToScreen(basePoint).z, fitted, 1e-5f);
    EXPECT_NEAR(widthAt(fitted), 2.1f, 1e-5f);
}

TEST_F(EngineTest, OrthographicSizeIsHalfTheVisibleHeight) {
    Screen::SetSize(1080, 2400);
    auto cam = MakeCamera("ui", {0, 0, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.45f);
    // The camera stands at z = -10, so depth 10 lands on the plane z = 0. Size 5 puts the top edge
    // 5 units above the centre, and the right edge below is 5 * 0.45 = 2.25 units out.
    ExpectNear(cam->UnprojectFromScreen({540, 2400, 10}), {0, 5, 0}, 1e-5f, "top edge");
    ExpectNear(cam->UnprojectFromScreen({1080, 1200, 10}), {5 * 0.45f, 0, 0}, 1e-5f, "right edge");
}

// ------------------------------------------------------------------ pixel rectangle

struct RectCase {
    const char* name;
    int screenWidth, screenHeight;
    Rect viewport;
    int targetWidth, targetHeight;  // 0: none
    Rect pixels;
    float aspect;
};

class PixelRectangle : public EngineTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(PixelRectangle, FollowsViewportAndTarget) {
    const RectCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    auto cam = MakeCamera("cam");
    cam->SetViewport(c.viewport);
    if (c.targetWidth > 0) cam->SetTarget(std::make_shared<FixedTarget>(c.targetWidth, c.targetHeight));
    EXPECT_EQ(cam->PixelRect(), c.pixels);
    EXPECT_FLOAT_EQ(cam->Aspect(), c.aspect);
}

// In kept_inside the viewport runs from -0.5 to 0.5 across and from 0.5 to 1.5 up; it is cut at
// the screen's edges, not shifted, leaving 50 x 50 pixels at {0, 50}. An empty rectangle reports
// an aspect of 1 instead of 0 / 1920.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelRectangle,
    ::testing::Values(RectCase{"whole_screen", 1080, 1920, {0, 0, 1, 1}, 0, 0, {0, 0, 1080, 1920}, 0.5625f},
                      RectCase{
                          "top_right_quarter", 1000, 500, {0.5f, 0.5f, 0.5f, 0.5f}, 0, 0, {500, 250, 500, 250}, 2.0f},
                      RectCase{"kept_inside", 100, 100, {-0.5f, 0.5f, 1, 1}, 0, 0, {0, 50, 50, 50}, 1.0f},
                      RectCase{"target_not_screen", 1080, 1920, {0, 0, 1, 1}, 256, 128, {0, 0, 256, 128}, 2.0f},
                      RectCase{"empty", 1080, 1920, {0, 0, 0, 1}, 0, 0, {0, 0, 0, 1920}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ main camera and order

TEST_F(EngineTest, MainCameraIsTheFirstEnabledOneMarkedMain) {
    EXPECT_FALSE(Camera::MainCamera());
    auto plain = MakeCamera("plain");
    auto disabled = MakeCamera("disabled");
    auto first = MakeCamera("first");
    auto second = MakeCamera("second");
    for (auto* c : {&disabled, &first, &second}) (*c)->SetMain(true);
    disabled->SetEnabled(false);
    // The unmarked and the disabled camera were both created earlier, so passing them over shows
    // that both conditions count.
    EXPECT_EQ(Camera::MainCamera(), first);

    first->Object().SetActive(false);
    EXPECT_EQ(Camera::MainCamera(), second);
    first->Object().SetActive(true);
    // Destruction is deferred to the end of the frame, so a step has to run before the search. The
    // object was made active again first; otherwise its inactive state alone would explain the
    // result.
    first->Object().Destroy();
    Step();
    EXPECT_EQ(Camera::MainCamera(), second);
    second->SetMain(false);
    EXPECT_FALSE(Camera::MainCamera());
}

// Equal depths keep the order in which the cameras were created, so "ui" comes before "overlay" at
// depth 1. The disabled camera is left out.
TEST_F(EngineTest, CamerasDrawFromTheLowestDepthUp) {
    auto ui = MakeCamera("ui");
    ui->SetDepth(1);
    auto board = MakeCamera("board");
    board->SetDepth(-1);
    auto overlay = MakeCamera("overlay");
    overlay->SetDepth(1);
    auto off = MakeCamera("off");
    off->SetEnabled(false);
    std::vector<std::string> order;
    for (auto& c : Camera::InDrawOrder()) order.push_back(c->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"board", "ui", "overlay"}));
}

// ------------------------------------------------------------------ a tap on an item

TEST_F(EngineTest, RayThroughTheScreenPointOfAnItemHitsIt) {
    Screen::SetSize(540, 960);
    auto cam = MakeCamera("board", {0, 3, -3}, {45, 0, 0});
    std::vector<Vector3> places{{-0.3f, 0, 0}, {0.1f, 0, 0.4f}, {0.4f, 0, 0.8f}};
    for (size_t i = 0; i < places.size(); ++i) {
        auto item = SceneObject::Create("item" + std::to_string(i));
        item->SetLayer(Layers::NameToLayer("Inventory"));
        item->SetPosition(places[i]);
        item->SetEulerAngles({0, 180, 0});
        item->AddComponent<Collider>()->SetSize({0.28f, 0.2f, 0.3f});
    }
    // The colliders were placed outside the frame loop, so the physics world is stepped by hand
    // before any ray is cast.
    PhysicsWorld::Step(Time::FixedStep);
    for (size_t i = 0; i < places.size(); ++i) {
        Vector3 screen = cam->ProjectToScreen(places[i]);
        std::array<RayHit, 5> hits;
        int n = PhysicsWorld::HitsAlongRay(cam->RayThroughScreen({screen.x, screen.y}), 200, hits,
                                           Layers::Mask("Inventory"));
        // Fatal on purpose: without a hit, hits[0] below would hold no result to compare.
        ASSERT_GE(n, 1);
        EXPECT_EQ(hits[0].Collider->Object().Name(), "item" + std::to_string(i));
    }
}

// ------------------------------------------------------------------ content

TEST_F(EngineTest, CopiedCameraSeesAlike) {
    Screen::SetSize(540, 960);
    auto cam = MakeCamera("ui", {1, 2, 3}, {10, 20, 0});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(2.5f);
    cam->SetViewport({0.1f, 0.2f, 0.5f, 0.5f});
    cam->SetCullingMask(Layers::Mask("UI"));
    cam->SetDepth(3);
    cam->SetClearMode(Camera::Clear::DepthOnly);
    cam->SetMain(true);
    auto copy = Instantiator::Instantiate(*cam);
    EXPECT_TRUE(copy->IsOrthographic());
    EXPECT_EQ(copy->PixelRect(), cam->PixelRect());
    EXPECT_EQ(copy->CullingMask(), Layers::Mask("UI"));
    EXPECT_EQ(copy->Depth(), 3);
    EXPECT_EQ(copy->ClearMode(), Camera::Clear::DepthOnly);
    EXPECT_TRUE(copy->IsMain());
    // Position and rotation belong to the scene object, not to the camera, so an equal projection
    // shows that the object was copied along with the component.
    ExpectNear(copy->ProjectToScreen({0, 0, 10}), cam->ProjectToScreen({0, 0, 10}), 1e-4f, "same view");
}
